#pragma once
// A tree of the near tree row. Every tree of the row starts from the row's baseline `ypos` and
// drops itself by a random amount; in the fair (g.bgnow 4) the trees are half size, from the fair
// list, and spaced by a random `xadd`.
#include "gameplay/scenery/scenery_piece.hpp"

class tree1 : public SceneryPiece {
    ENGINE_TYPE(tree1, SceneryPiece)

    /// Extra gap before the successor; the template's value outside the fair.
    float xadd = 0;
    /// Baseline y of the row (the y this tree was made at).
    float ypos = 0;

protected:
    engine::Routine cekout() override;

private:
    /// Baseline, drop, size and picture are set once per life.
    bool placed = false;
    void place();
};
