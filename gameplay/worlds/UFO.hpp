#pragma once
// The saucer of the abduction and of the arrival in space: two mirrored halves of its part
// animation, and a light ray (a child of the template) that flickers, narrows and goes. In space
// it drops in from above the view.
#include "engine/core/ref.hpp"
#include "framework/zubmovieclip.hpp"

class UFO : public zubmovieclip {
    ENGINE_TYPE(UFO, zubmovieclip)

    /// The light ray, set in the template; destroyed once it has narrowed away.
    engine::Ref<engine::Transform> ray;
    /// Current ray width (x scale).
    float ska = 1;
    /// The ray has been removed.
    bool uda = false;

    void started() override;
    void loop() override;
    /// One frame of the ray: flicker while d >= 1, then narrow by 30 % a frame, then remove.
    void animateray();
};
