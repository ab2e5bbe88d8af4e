#pragma once
// The hanging pencil above a line of standing pencils. It carries the hazard of the drawing
// world: a collider tagged "enemyattack" that knocks the runner down. It slides up and dies when
// the runner stops, and dies 2 behind the view or back on earth.
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

class pencil1 : public zubmovieclip {
    ENGINE_TYPE(pencil1, zubmovieclip)

    /// Sliding away.
    bool uda = false;

    void started() override;
    bool hasLoop() const override { return false; }

    engine::Routine begin();
    void cekend();
    void cekout();
};
