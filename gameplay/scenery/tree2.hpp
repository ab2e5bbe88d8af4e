#pragma once
// A tree of the far tree row: level outside the fair, with the template's gap `xadd` and a
// random one; in the fair (g.bgnow 4) a small tree from the fair list, dropped a little and spaced
// at random. The successor starts from the y this tree was made at.
#include "gameplay/scenery/scenery_piece.hpp"

class tree2 : public SceneryPiece {
    ENGINE_TYPE(tree2, SceneryPiece)

    /// Extra gap before the successor; the template's value outside the fair.
    float xadd = 0;

protected:
    engine::Routine cekout() override;

private:
    /// The y this tree was made at, before its own drop in the fair.
    float ymade = 0;
    bool placed = false;
    void place();
};
