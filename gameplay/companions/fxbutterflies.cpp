/*
 * Spawns butterflybig objects over a shuffled ring of 20 columns. loop owns the countdown between
 * spawns and the end of the curtain; makeone owns the column index and the scale handed from one
 * butterfly to the next. Both switch from growing to thinning out when g.bgnow passes kBgEarthMax.
 */
#include "gameplay/companions/fxbutterflies.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "gameplay/companions/butterflybig.hpp"
#include "gameplay/runner/player.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"

ENGINE_DEFINE_TYPE(fxbutterflies, "fxbutterflies") {
    t.field("delay", &fxbutterflies::delay);
    t.field("aran", &fxbutterflies::aran);
    t.field("enddelay", &fxbutterflies::enddelay);
}

void fxbutterflies::started() {
    xpos.clear();
    // Twenty columns have 19 gaps, so the first and last land on the edges: a width of 19 with a
    // half width of 9.5 gives -9.5, -8.5 and so on up to 9.5.
    for (int i = 0; i < 20; ++i)
        xpos.push_back(g.screenwid / 19 * static_cast<float>(i) - g.hscreenwid);
    zub::randomize(xpos);
    d = 0;
    ska = 0.4f;
    idx = 0;
    delay = 8;
    aran = 10;
    enddelay = 30;
    age = 0;
}

void fxbutterflies::loop() {
    // A crash or the end of the run puts the curtain away, whether or not the world was reached.
    const player* pl = g.p.get();
    if (!pl || pl->state == crashstate || ++age > kMaxFrames) {
        die();
        return;
    }
    d -= 1;
    if (d <= 0) {
        makeone();
        d = delay;
        const int old = delay;
        delay = std::max(delay - 1, 0);
        // Tests the delay from before the decrement, so extras start only at one spawn a frame.
        // aran grows only when an extra is made.
        if (old <= 1 && zub::random(100) < aran) {
            makeone();
            aran += 1;
        }
    }
    if (g.bgnow > kBgEarthMax) {
        enddelay -= 1;
        // Outweighs the 1 that a spawn takes off, so the gaps widen.
        delay += 2;
        if (enddelay < 0) die();
    }
}

void fxbutterflies::makeone() {
    if (xpos.empty()) return;
    if (engine::GameObject* o = zub::make("butterflybig", xpos[static_cast<size_t>(idx)], -3.5f,
                                          nullptr, "all", 0))
        if (auto* b = o->getComponent<butterflybig>()) b->ska = ska;
    // Growth is 0.01 per butterfly up to 1.2; off earth, 1.2 shrinks to the 0.3 floor within five
    // butterflies.
    ska = g.bgnow <= kBgEarthMax ? std::min(ska + 0.01f, 1.2f) : std::max(ska - 0.2f, 0.3f);
    idx += 1;
    if (idx >= static_cast<int>(xpos.size())) idx = 0;
}
