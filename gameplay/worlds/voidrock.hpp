#pragma once
// A rock floating across the void backdrop (screen-fixed, like the planets). Once it is fully
// in it makes the next rock off the right edge; it dies past the left edge, and at once back on
// earth.
#include "gameplay/scenery/scenery_piece.hpp"

class voidrock : public SceneryPiece {
    ENGINE_TYPE(voidrock, SceneryPiece)

    /// Drift per frame (units of the backdrop).
    float xs = 0;

    /// x += xs, except while the game is paused.
    void move();
    using zubmovieclip::move;

protected:
    engine::Routine cekout() override;
};
