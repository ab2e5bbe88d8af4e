#pragma once
// Deals the world positions of a list of objects out again in a shuffled order. With no editor
// to press it in, it runs once at creation when DoShuffle is set (and clears it). The order
// comes from a generator of its own seeded with Seed: the same seed always gives the same
// layout, and the game's random sequence is left untouched.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class GameObject;
}

class ShufflePositions : public engine::Behaviour {
    ENGINE_TYPE(ShufflePositions, engine::Behaviour)

    std::vector<engine::Ref<engine::GameObject>> GOsToShuffle;
    bool DoShuffle = false;
    int Seed = 2019;

    void awake() override;
    /// Clears DoShuffle and shuffles the positions; entries that are gone keep their turn in the
    /// draw but give and take no position.
    void shuffle();
};
