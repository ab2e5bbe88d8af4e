#pragma once
// Entrance: parked off screen until `delay` real seconds have passed, then back home with the
// sound `sfx` and a springy scale from fromScale toward toScale (zub::jiggling), stepping every
// engine frame (also while paused); disables itself `delay` + 5 real seconds after creation.
#include <string>

#include "framework/zubmovieclip.hpp"

class autojigglegameobject : public zubmovieclip {
    ENGINE_TYPE(autojigglegameobject, zubmovieclip)

    float delay = 0;
    float jiggleTime = 1;
    float fromScale = 1.6f;
    float toScale = 1;
    float dv = 0.45f;
    float dvstep = 0.75f;
    bool jellyMode = true;
    bool alwaysVisible = false;
    std::string sfx;

    float xx = 0, yy = 0;
    float timestart = 0;
    bool begin = false;

    void awaken() override;
    void update() override;
};
