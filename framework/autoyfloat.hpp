#pragma once
// Vertical hover around the y of the first frame (zub::floating), stepped by the framework's
// loop, so it stands still while the game is paused.
#include "framework/zubmovieclip.hpp"

class autoyfloat : public zubmovieclip {
    ENGINE_TYPE(autoyfloat, zubmovieclip)

    float range = 0;
    float speed = 0;

    void started() override;
    void loop() override;
};
