/*
 * Moves the space invaders and pays for landings on them. begin() sets the speeds and then runs
 * crawl() on each unpaused frame until g.bgnow is back in the earth range. hit() takes the invader
 * out of g.en, and when that empties the list in space it pays the stage clear, once per visit:
 * the paid flag blocks a repeat until newvisit() resets it.
 */
#include "gameplay/worlds/movinginvader.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "framework/zub.hpp"
#include "framework/zub_sound.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"

ENGINE_DEFINE_TYPE(movinginvader, "movinginvader") {
    t.field("state", &movinginvader::state);
    t.field("xs1", &movinginvader::xs1);
    t.field("xs2", &movinginvader::xs2);
    t.field("leader", &movinginvader::leader);
}

namespace {
bool paid = false;
}  // namespace

void movinginvader::newvisit() {
    paid = false;
}

bool movinginvader::clearpaid() {
    return paid;
}

void movinginvader::started() {
    // Spacing is the spawner's: an invader never places the next person.
    placednext = true;
    engine::startRoutine(*this, begin());
}

engine::Routine movinginvader::begin() {
    initenemy();
    xs1 = 0.3f;
    xs2 = -0.05f;
    xs = 0.3f;
    co_await engine::nextFrame();
    setsize(zub::getwid(tr), zub::gethei(tr));
    for (;;) {
        if (g.bgnow <= kBgEarthMax) {
            die();
            co_return;
        }
        if (g.paused == 0) crawl();
        co_await engine::nextFrame();
    }
}

void movinginvader::crawl() {
    x(x() + xs);
    movinginvader* lead = leader.get();
    if (xs > 0 && x() > g.camxmax) {
        // A follower is placed from its leader, not from the edge, so overshooting by part of a
        // 0.3 step does not upset the spacing: with the leader at 9 it lands on 10.
        x(lead ? lead->x() + 1 : g.camxmax);
        xs = xs2;
        y(y() - 0.6f);
    } else if (xs < 0 && x() < g.camxmin) {
        x(lead ? lead->x() - 1 : g.camxmin);
        xs = xs1;
        y(y() + 0.6f);
    }
}

void movinginvader::hit() {
    // A second landing in the same frame (a cast and a contact) pays nothing more.
    if (uda) return;
    uda = true;
    const int pay = 20 * g.multiplier;
    commonclass::makecoins(go, pay, 0.3f);
    commonclass::popcoins(pay, x(), y() + hei + 0.3f);
    zub::make("fxexplosion2", wx(), wy(), nullptr, "all", 0);
    zub::playsound("zinvader");
    if (engine::GameObject* head = getchild("headcollider")) zub::kill(head, 0);
    if (engine::GameObject* shown = actgo.get()) zub::kill(shown, 0);
    // The invader itself lives on, so it must be taken off the list here for the empty() test to
    // notice the last one.
    std::erase(g.en, engine::Ref<enemy>(this));
    if (g.en.empty() && g.bgnow == kBgSpace && !paid) {
        paid = true;
        g.spaceclearbonus = 2000 * g.multiplier;
        zub::make("popstageclear", 0, 0.4f, nullptr, "all", 0);
        g.got += g.spaceclearbonus;
        commonclass::achievement(kAchievementGalaxyDefender);
    }
}

int movinginvader::left() {
    int n = 0;
    // Entries of another class, and refs that give null, come out of the cast as null and are not
    // counted.
    for (const auto& r : g.en)
        if (auto* e = dynamic_cast<movinginvader*>(r.get())) n += e->uda ? 0 : 1;
    return n;
}
