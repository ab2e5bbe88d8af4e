#pragma once
// Endless blink between fromAlpha and toAlpha, stepped every engine frame (also while paused):
// each half cycle runs `delay` + `fadeTime` real seconds plus `showtime` + 1 frames, then the
// alpha is set exactly to its end and the direction turns.
#include "framework/zubmovieclip.hpp"

class autoblinkgameobject : public zubmovieclip {
    ENGINE_TYPE(autoblinkgameobject, zubmovieclip)

    float delay = 0;
    float fadeTime = 0.5f;
    float fromAlpha = 0;
    float toAlpha = 1;

    int showtime = 0;
    float timestart = 0;
    float astep = 0;

    void started() override;
    void update() override;
};
