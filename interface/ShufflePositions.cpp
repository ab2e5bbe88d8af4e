/*
 * Reads all positions, shuffles a copy of the object list, then gives the object now at index k
 * the position that the original list had at index k.
 */
#include "interface/ShufflePositions.hpp"

#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"

ENGINE_DEFINE_TYPE(ShufflePositions, "ShufflePositions") {
    t.field("GOsToShuffle", &ShufflePositions::GOsToShuffle);
    t.field("DoShuffle", &ShufflePositions::DoShuffle);
    t.field("Seed", &ShufflePositions::Seed);
}

void ShufflePositions::awake() {
    if (DoShuffle) shuffle();
}

void ShufflePositions::shuffle() {
    DoShuffle = false;
    // Its own generator: reseeding the engine's would replay the game's random sequence.
    engine::Random rng(static_cast<uint64_t>(static_cast<uint32_t>(Seed)));
    // Taken before anything moves, or an object moved early would pass on its new place.
    std::vector<engine::Vec3> places;
    places.reserve(GOsToShuffle.size());
    // A gone entry adds a zero placeholder, which keeps indices in step with GOsToShuffle; the
    // last loop never deals it out.
    for (const auto& r : GOsToShuffle)
        places.push_back(r ? r->transform().position() : engine::Vec3(0.f));
    std::vector<engine::Ref<engine::GameObject>> order = GOsToShuffle;
    // Fisher-Yates from the end: four entries take three draws, with n at 4, 3 and 2.
    for (int n = static_cast<int>(order.size()); n >= 2; --n)
        std::swap(order[static_cast<size_t>(rng.below(n))], order[static_cast<size_t>(n - 1)]);
    for (size_t k = 0; k < order.size(); ++k)
        if (engine::GameObject* o = order[k].get())
            if (GOsToShuffle[k]) o->transform().setPosition(places[k]);
}
