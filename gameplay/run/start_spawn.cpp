// The earth spawners of the run controller: people (lines, free people, random gaps, the
// replacement ladder of bonus holders, allies, moving enemies and the energy cart), the duck
// chain, the flying obstacles and the big-coin arcs. Everything is spaced by counters of g.
#include <algorithm>
#include <initializer_list>
#include <limits>
#include <string>

#include "engine/core/game_object.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "gameplay/run/run_lists.hpp"
#include "gameplay/run/start.hpp"
#include "gameplay/runner/player.hpp"
#include "gameplay/street/enemy.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"

namespace {

const float kInfinity = std::numeric_limits<float>::infinity();
// People still to come before a duck is due when its pictures are asked for: it flies in the
// tick it is made.
constexpr int kDuckAskLead = 3;

struct runnerview {
    int state = runningstate;
    float y = 0, ys = 0;
};

runnerview runner() {
    runnerview v;
    if (player* pl = g.p.get()) {
        v.state = pl->state;
        v.y = pl->y();
        v.ys = pl->ys;
    }
    return v;
}

bool among(const std::string& kind, std::initializer_list<const char*> kinds) {
    for (const char* k : kinds)
        if (kind == k) return true;
    return false;
}

// Draws again while the kind is one that may not stand here. Bounded: with every kind of the
// list excluded, the first allowed kind of the table stands in, else the last draw.
std::string redraw(std::string kind, bool noen12, bool noallies) {
    auto banned = [&](const std::string& k) {
        return (noen12 && k == "en12") || (noallies && among(k, {"en9", "en36", "en37"}));
    };
    const size_t limit = std::max<size_t>(2 * g.enemytype.size(), 8);
    for (size_t tries = 0; tries < limit && banned(kind); ++tries)
        kind = commonclass::getrandomperson();
    if (!banned(kind)) return kind;
    for (const std::string& k : g.enemytype)
        if (!banned(k)) return k;
    return kind;
}

void atleast(float& field, float value) {
    field = std::max(field, value);
}
void atleast(int& field, int value) {
    field = std::max(field, value);
}

// The replacement ladder of a free person: the first due special kind takes the drawn one's place.
std::string replacement(const std::string& drawn, float ys) {
    if (!g.bonustype.empty() && g.nextbonus < g.xnow && ys > 0.08f) {
        g.nextbonus = g.xnow + g.bonusspacing;
        atleast(g.nextcart, g.xnow + 10);
        atleast(g.nextcoach, g.xnow + 12);
        atleast(g.nextvolmy, g.xnow + 11);
        atleast(g.nextmovingenemy, g.enemycount + 10);
        if (g.newbonus && !g.newbonus->empty()) return *g.newbonus;
        return zub::getrandom(g.bonustype, "bonustype");
    }
    if (g.adacoach && g.nextcoach < g.xnow) {
        g.nextcoach = g.xnow + g.coachspacing;
        atleast(g.nextbonus, g.xnow + 10);
        atleast(g.nextvolmy, g.xnow + 15);
        return "en36";
    }
    if (g.adavolmy && g.nextvolmy < g.xnow) {
        g.nextvolmy = g.xnow + g.volmyspacing;
        atleast(g.nextbonus, g.xnow + 10);
        atleast(g.nextcoach, g.xnow + 15);
        return "en37";
    }
    if (g.enemycount >= g.nextmovingenemy && ys > 0.08f) {
        g.nextmovingenemy = g.enemycount + g.movingenemyspacing + zub::random(10);
        atleast(g.nextbonus, g.xnow + 12);
        atleast(g.nextcoach, g.xnow + 14);
        atleast(g.nextvolmy, g.xnow + 13);
        atleast(g.nextcart, g.xnow + 10);
        return zub::getrandom(g.movingenemytype, "movingenemytype");
    }
    if (g.adacart && g.nextcart < g.xnow) {
        if (g.energy1 < 0.7f * g.energy1max || g.cartskipcount >= 3) {
            g.cartskipcount = 0;
            g.nextcart += g.cartspacing;
            atleast(g.nextbonus, g.xnow + 10);
            atleast(g.nextcoach, g.xnow + 12);
            atleast(g.nextvolmy, g.xnow + 11);
            atleast(g.nextmovingenemy, g.enemycount + 5);
            return "bonus9";
        }
        g.cartskipcount += 1;
        g.nextcart += 0.4f * g.cartspacing;
    }
    return drawn;
}

}  // namespace

void start::makepeople() {
    const runnerview pl = runner();
    if (pl.state > ridestate) return;
    // High line: up on a duck chain the people made meanwhile come as a line.
    if (g.uphigh && pl.y > 7 && g.duckcount >= 2 && g.bgnow < kBgEarthMax) {
        g.linetotal = 5;
        g.nextline = 25 + zub::random(8);
    }
    if (!(g.nextperson < g.camxmax + 2)) return;

    const bool noen12 = g.multiplier >= 2;
    std::string kind = redraw(commonclass::getrandomperson(), noen12, false);
    g.nextline -= 1;
    if (g.nextline <= 0) {
        g.linetotal = 8 + zub::random(10);
        if (pl.state == flyingstate || pl.state == ridestate) g.linetotal += 15;
        g.nextline = g.linetotal + zub::random(8) + 20;
        // Every line begins after a gap of 3 to 4 units.
        if (LinePerson* last = commonclass::lastperson())
            g.nextperson = last->x() + last->hwid + 3 + zub::randomf(1);
    }

    bool inlined = false;
    if (g.linetotal >= 1) {
        g.linetotal -= 1;
        kind = redraw(kind, noen12, true);
        inlined = true;
    } else {
        if (g.enemycount > g.firstlinecount && zub::random(100) < g.diff && !g.uphigh)
            g.nextperson += 2 + zub::randomf(1 + g.diff * 0.02f);
        if (pl.state != headrunstate && !commonclass::adaflyingenemy())
            kind = replacement(kind, pl.ys);
    }

    auto w = g.allwid.find(kind);
    const float hw = w != g.allwid.end() ? w->second / 2 : 0.75f;
    engine::GameObject* made = zub::make(kind, g.nextperson + hw, g.ylandnormal, nullptr, "all", 0);
    // Without a person nobody would place the next one: the spot stays open for the next draw.
    if (!made) return;
    if (enemy* e = made->getComponent<enemy>()) {
        e->inline_ = inlined;
        e->linenum = g.linetotal;
        g.nextperson = kInfinity;
    } else {
        zub::trace("makepeople: " + kind + " is no person; the next one goes after it");
        g.nextperson += 2 * hw;
    }
}

void start::makeduck() {
    if (!g.adaduck) return;
    if (g.nextduck != duckasked && g.nextduck < g.enemycount + kDuckAskLead) {
        duckasked = g.nextduck;
        zub::warmact("duck");
    }
    if (!(g.nextduck < g.enemycount)) return;
    const bool may =
        !commonclass::adaflyingenemy() && g.nextbonus >= 20 && !runlists::anycontaining("bonus");
    if (may && zub::make("duck", g.camxmax + 1, g.yland + 4, nullptr, "all", 0)) {
        g.nextduck = kInfinity;  // the runner's next head landing sets it again
        g.linetotal = 10;
        g.nextline = 30 + zub::random(8);
        g.duckcount = 0;
        return;
    }
    g.nextduck = static_cast<float>(g.enemycount + 5);
}

void start::makeobstacle() {
    if (!(g.multiplier >= 3 && g.nexthelicopter < g.xnow && g.enfly.empty())) return;
    bool putoff = g.bgnow > kBgEarthMax || zub::find("bonus4fly(Clone)") ||
                  zub::find("bonus5run(Clone)") || g.nexthelicopter == 0;
    for (const auto& r : g.en) {
        if (putoff) break;
        if (enemy* p = r.get())
            putoff = p->nama.find("bonus") != std::string::npos ||
                     std::find(g.movingenemytype.begin(), g.movingenemytype.end(), p->nama) !=
                         g.movingenemytype.end();
    }
    if (putoff) {
        g.nexthelicopter = g.xnow + 8;
        return;
    }
    zub::make(zub::getrandom(g.flyingenemytype, "flyingenemytype"), g.camxmax + 3, 4.8f, nullptr,
              "all", 0);
    g.nexthelicopter = g.xnow + g.helicopterspacing + zub::randomf(20);
    g.helicopterspacing = std::max(g.helicopterspacingmin, g.helicopterspacing - 2);
}

void start::makebigcoin() {
    if (!(g.adasoap && g.enemycount > g.nextbigcoin && runner().ys > 0.1f && g.enfly.empty()))
        return;
    zub::make("bigcoins", g.camxmax + 0.5f + zub::randomf(1), 5, nullptr, "all", 0);
    g.nextbigcoin = g.enemycount + g.bigcoinspacing;
}
