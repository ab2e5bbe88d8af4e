#pragma once
// A swing about the axis facing the viewer: the rotation blends between +angle and -angle on a
// sine of time, losing `friction` of its amplitude every frame. The runner's flight holds one
// (it sets swing, startTime, factor and offset itself); templates may hold others, whose
// operations can be bound to events. `factor` and `offset` are set again on the first frame.
#include "engine/core/math.hpp"
#include "framework/zubmovieclip.hpp"

class pendulum : public zubmovieclip {
    ENGINE_TYPE(pendulum, zubmovieclip)

    enum class StartPos { Left = 0, Center = 1, Right = 2 };

    float angle = 90;  ///< degrees each side
    float speed = 3;   ///< radians per second
    StartPos startPos = StartPos::Center;
    bool autostart = true;
    float friction = 0.99f;  ///< amplitude kept per frame
    float factor = 1;
    float offset = 0;     ///< radians
    float startTime = 0;  ///< seconds
    engine::Quat qStart{1, 0, 0, 0}, qEnd{1, 0, 0, 0};
    bool swing = false;

    void started() override;
    void loop() override;
    void startswing() { swing = true; }
    void stopswing() { swing = false; }
    void resettimer() { startTime = 0; }
    /// Full amplitude again from one side (`power` is not used).
    void punch(float power, bool fromLeft);
};
