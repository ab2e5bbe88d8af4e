#pragma once
// A cloud of a still layer (one the runner never moves), which works in local x: once it is near
// the right edge of the view, the next cloud is made just beyond it. It places itself anywhere
// over the 8-unit-high view, with a picture from the bag, mirrored half the time.
#include "gameplay/scenery/scenery_piece.hpp"

class simplecloud : public SceneryPiece {
    ENGINE_TYPE(simplecloud, SceneryPiece)

protected:
    engine::Routine cekout() override;

private:
    bool placed = false;
    void place();
};
