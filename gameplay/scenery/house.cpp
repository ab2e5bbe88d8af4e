/*
 * Chooses a picture for a house, then waits for the camera to come near before asking for the next
 * house to its right. The shared counter g.housecount makes the first seven follow the list's
 * order; later ones are drawn from a bag.
 */
#include "gameplay/scenery/house.hpp"

#include "engine/core/game_object.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(house, "house") {
    t.field("solid", &house::solid);
    t.field("transparent", &house::transparent);
}

namespace {
constexpr int kInOrder = 7;
}

std::string house::nexthousetype() {
    std::string type;
    if (g.housecount < kInOrder && g.housecount >= 0 &&
        static_cast<size_t>(g.housecount) < g.housetype.size()) {
        type = g.housetype[static_cast<size_t>(g.housecount)];
    } else {
        if (g.housecount < kInOrder)
            zub::trace("house: only " + std::to_string(g.housetype.size()) +
                       " house types for house " + std::to_string(g.housecount) +
                       "; taken from the bag");
        type = zub::getrandom(g.housetype, "housetype");
    }
    // Counts on both paths, so a short list does not hold the sequence back.
    g.housecount += 1;
    return type;
}

engine::Routine house::cekout() {
    if (!uda) {
        if (!picked) {
            // Keeps a restarted routine from picking again and using up another house number.
            picked = true;
            const std::string type = nexthousetype();
            if (!type.empty()) zub::setpicmulti(go, type);
        }
        co_await engine::nextFrame();
        measure();
        while (!(wx() < g.camxmax + 3))
            co_await engine::nextFrame();
        replicate("house", x() + wid + 1 + zub::randomf(1), y(), true);
    }
    // Also reached directly when uda is already set.
    co_await diewhen([this] { return wx() + wid + 1 < g.camxmin; });
}
