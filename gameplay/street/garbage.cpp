/*
 * Keeps the can in g.misc from started() to removed(), ends it 3 units left of the view, and
 * resets the act before showing a hit.
 */
#include "gameplay/street/garbage.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(garbage, "garbage") {
    t.method("hit", &garbage::hit);
}

void garbage::started() {
    g.misc.emplace_back(go);
    sortinglayer = "m2";
    act("garbage");
}

void garbage::cekout() {
    if (x() < g.camxmin - 3) die();
}

void garbage::hit() {
    resetact();
    act("garbagehit");
}

void garbage::removed() {
    std::erase(g.misc, engine::Ref<engine::GameObject>(go));
}
