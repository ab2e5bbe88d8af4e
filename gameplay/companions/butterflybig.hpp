#pragma once
// One large butterfly of the curtain: it rises over the whole screen on the interface camera and
// dies above it. It never rises slower than 0.2 per frame.
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

class butterflybig : public zubmovieclip {
    ENGINE_TYPE(butterflybig, zubmovieclip)

    float ska = 1;
    float ys = 0.2f;

    void started() override;
    void loop() override;

    /// After one frame, the act and everything below on the interface layer.
    engine::Routine touilayer();

    /// The rising speed of a butterfly of that scale.
    static float risespeed(float ska);
};
