// The bonuses a head can hold. Stand-ins until the bonus work lands: no head holds a bonus yet,
// and a runner that is put into a bonus state returns to free flight at once.
#include "engine/core/game_object.hpp"
#include "gameplay/enemy.hpp"
#include "gameplay/player.hpp"
#include "gameplay/player_internal.hpp"
#include "state/g.hpp"

void player::cekspecials(engine::GameObject* it) {
    skipbounce = false;
    // The bonus kinds come with the bonus work; every head landing scores, bonus or not.
    g.score += g.pts;
    if (enemy* person = runner::ownerof(it); person && g.newbonus && *g.newbonus == person->nama)
        g.newbonus.reset();
}

// Waiting for the bonus work: back to free flight at once.
void player::hang2tuvo() {
    state = runningstate;
}
void player::flying() {
    state = runningstate;
}
void player::cekstopflying() {
    state = runningstate;
}
void player::ride() {
    state = runningstate;
}
