#pragma once
// Walks back and forth between xmin and xmax by `xs` per frame on the routine scheduler,
// pausing `turndelay` seconds at each turn and mirroring itself when turnFlip is set.
#include "framework/zubmovieclip.hpp"

class autoseesaw : public zubmovieclip {
    ENGINE_TYPE(autoseesaw, zubmovieclip)

    float xs = 0;
    float xmin = 0, xmax = 0;
    float startdelay = 0;
    float turndelay = 0;
    bool turnFlip = true;

    void started() override;

private:
    engine::Routine walk();
};
