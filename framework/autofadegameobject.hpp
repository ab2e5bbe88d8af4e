#pragma once
// One fade from fromAlpha to toAlpha over `fadeTime` real seconds after `delay`, restarted at
// every enabling and stepped every engine frame (also while paused); disables itself at the end.
#include "framework/zubmovieclip.hpp"

class autofadegameobject : public zubmovieclip {
    ENGINE_TYPE(autofadegameobject, zubmovieclip)

    float delay = 0;
    float fadeTime = 2;
    float fromAlpha = 0;
    float toAlpha = 1;

    float timestart = 0;
    float astep = 0;
    bool begin = false;

    void onEnable() override;
    void update() override;
};
