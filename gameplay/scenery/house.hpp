#pragma once
// A house of the street. The first seven of a run show the house types in list order
// (g.housecount counts them from the run start), later ones come from the shuffle bag. A house
// has two pictures: the house and its window layer (children "solid" and "transparent").
// Its successor follows 1 to 2 units to the right, on the same line.
#include "engine/core/ref.hpp"
#include "gameplay/scenery/scenery_piece.hpp"

namespace engine {
class SpriteBase;
}

class house : public SceneryPiece {
    ENGINE_TYPE(house, SceneryPiece)

    /// The two pictures, set in the template (the pictures are chosen through the children).
    engine::Ref<engine::SpriteBase> solid, transparent;

    /// The house type this house shows: the next in list order for the first seven houses of
    /// a run, then one from the bag; g.housecount counts up. An empty list keeps the template's.
    static std::string nexthousetype();

protected:
    engine::Routine cekout() override;

private:
    /// The picture is chosen once per life, so showing the street again never skips a type.
    bool picked = false;
};
