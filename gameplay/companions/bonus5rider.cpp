/*
 * Each pose shows the act named by the chosen character plus a fixed suffix; with no character
 * set, the name is the suffix alone, such as "rider1".
 */
#include "gameplay/companions/bonus5rider.hpp"

#include "state/g.hpp"

ENGINE_DEFINE_TYPE(bonus5rider1, "bonus5rider1") {}
ENGINE_DEFINE_TYPE(bonus5rider2, "bonus5rider2") {}
ENGINE_DEFINE_TYPE(bonus5rider3, "bonus5rider3") {}

void bonus5rider1::started() {
    act(g.playername.value_or("") + "rider1");
}

void bonus5rider2::started() {
    act(g.playername.value_or("") + "rider2");
}

void bonus5rider3::started() {
    act(g.playername.value_or("") + "rider3");
}
