#pragma once
// Entrance: parked off screen until `delay` real seconds have passed, then slides (glide) or
// bounces (bounceMode) from home + (deltaX, deltaY) into home, stepping every engine frame (also
// while paused); disables itself `delay` + 5 real seconds after creation.
#include "framework/zubmovieclip.hpp"

class automovegameobject : public zubmovieclip {
    ENGINE_TYPE(automovegameobject, zubmovieclip)

    float delay = 0;
    float deltaX = 0, deltaY = 0;
    float dv = 3;
    bool bounceMode = false;
    float bouncediv = 0.3f;
    bool alwaysVisible = false;

    float xx = 0, yy = 0;
    float xs = 0, ys = 0;
    float nx = 0, ny = 0;
    float xgrav = 0, ygrav = 0;
    float timestart = 0;
    bool begin = false;
    bool uda = false;

    void awaken() override;
    void update() override;
};
