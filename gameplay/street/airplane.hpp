#pragma once
// A plane that crosses the sky leftwards at 0.3 per frame and goes once it is 42 units behind the
// view. No rule of the run makes one; templates may.
#include "framework/zubmovieclip.hpp"

class airplane : public zubmovieclip {
    ENGINE_TYPE(airplane, zubmovieclip)

    float xs = 0;

    void started() override { xs = -0.3f; }
    void loop() override;
};
