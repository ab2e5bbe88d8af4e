#pragma once
// The ride of the fifth bonus: a heavy runner the player's character sits on (g.grom, which the
// runner follows while it is set). It strides along the ground for up to 500 frames, knocks over
// every person it touches, and shakes the camera on each footfall (frames 16 and 36 of its act).
// In its last 99 frames it stops as soon as nobody stands 2 to 5 units ahead, slows for 40
// frames, lets the runner go after 5 of them, and stays behind until the view has left it.
// Found by name: "bonus5run(Clone)".
#include "engine/core/ref.hpp"
#include "framework/zubmovieclip.hpp"

class bonus5run : public zubmovieclip {
    ENGINE_TYPE(bonus5run, zubmovieclip)

    engine::Ref<engine::GameObject> coinsource;
    /// 1 striding, 2 stopped.
    int state = 1;
    int framenow = 0;
    float xs = 0.2f;

    void started() override;
    void loop() override;
    void removed() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

    /// One striding frame.
    void move();
    using zubmovieclip::move;
    /// Stopped: dies once 7 behind the view.
    void cekout();

    /// Frames of the act on which a foot lands.
    static bool footfall(int frame) { return frame == 16 || frame == 36; }
};
