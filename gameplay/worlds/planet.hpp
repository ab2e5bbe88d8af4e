#pragma once
// A planet drifting across the space backdrop (screen-fixed: its x is local to the backdrop,
// whose origin is the screen centre). Once well in it makes the next planet off the right edge;
// it dies past the left edge. A planet that already made its successor makes no second one when
// it is enabled again.
#include "gameplay/scenery/scenery_piece.hpp"

class planet : public SceneryPiece {
    ENGINE_TYPE(planet, SceneryPiece)

    /// Drift per frame (units of the backdrop).
    float xs = 0;

    /// x += xs, except while the game is paused.
    void move();
    using zubmovieclip::move;

protected:
    engine::Routine cekout() override;
};
