// Runs along lines of heads while the press is held, the drop after a line's last head, the
// neighbour searches and the light beams of a perfect run.
#include <algorithm>
#include <cmath>

#include "framework/zub.hpp"
#include "gameplay/runner/beam.hpp"
#include "gameplay/runner/player.hpp"
#include "gameplay/runner/player_internal.hpp"
#include "gameplay/street/enemy.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"

namespace {

// Gap between two people measured between their edges, for the line check (half widths) and
// for the perfect checks (half of the widths); the same for people measured in one go.
float linegap(enemy* a, enemy* b) {
    // The result is positive when b stands clear to the right of a and negative when they overlap.
    // With a at 2 and hwid 0.5, b at 4 and hwid 0.25, it is 3.75 - 2.5 = 1.25. Both must be
    // non-null.
    return runner::px(b) - b->hwid - (runner::px(a) + a->hwid);
}
float perfectgap(enemy* a, enemy* b) {
    return runner::px(b) - 0.5f * b->wid - (runner::px(a) + 0.5f * a->wid);
}

}  // namespace

void player::crouchrunonpeople() {
    // Glides a tenth of the remaining way to nx, ny on each call while d counts down. From d = 0
    // to -5 the hold is checked on each call, and at -5 the next hop is chosen, so the d = 2 set
    // by bounce gives seven calls before the first choice.
    x(x() + (nx - x()) / 10);
    y(y() + (ny - y()) / 10);
    d -= 1;
    if (d > 0) return;
    pressing = g.mousepress > 0;
    if (!pressing) {
        state = runningstate;
        xs = runspeed;
        bounce(nullptr, true);
        return;
    }
    x(std::min(nx, x() + xs));
    y(y() + (ny - y()) / 5);
    // Only hops cost energy: nothing on the first head, the double rate while headcount is 2, the
    // single rate from 3 on.
    if (runner::onearth()) {
        if (g.headcount == 2)
            g.energy1 -= 2 * g.energyless;
        else if (g.headcount >= 3)
            g.energy1 -= g.energyless;
        g.energy1 = std::max(0.f, g.energy1);
    }
    nojump = jumpdelay;
    if (d != -5) return;

    bool stop = false;
    enemy* on = ontop.get();  // a person who left mid-hop is no person
    if (g.bgnow > kBgEarthMax && g.bgnow != kBgDrawing) {
        stop = true;
    } else {
        if (g.headcount == 0) {
            enemy* before = passedperson();
            prevperson = before;
            beams.clear();
            // A run starts perfect only on the first person of a line, with nobody within
            // closerange behind.
            perfectstart = !before || !on || perfectgap(before, on) > g.closerange;
            g.headcount = 1;
        }
        enemy* next = incomingperson(on ? runner::px(on) : x());
        closeby = next;
        if (!next) {
            stop = true;
        } else {
            gap = on ? linegap(on, next) : runner::px(next) - next->hwid - x();
            // Too wide a gap makes the current head the last of its line; perfectend keeps the
            // value the previous hop gave it.
            if (gap > g.closerange) {
                onlastinline = true;
                if (g.headcount == 1) nd = 12;
                stop = true;
            } else if (perfectstart) {
                enemy* after = incomingperson(runner::px(next));
                foo = after;
                // Decided anew on each hop: it stays true only if nobody follows next within
                // closerange.
                perfectend = true;
                if (after && perfectgap(next, after) <= g.closerange) perfectend = false;
            }
        }
    }
    // The full bar is asked for only before the first hop, so the drain above cannot end a run
    // already under way.
    if (!stop && g.headcount == 1 && g.energy1 < g.energy1max && runner::onearth()) {
        if (engine::Transform* bar = energybar.get())
            bar->gameObject().sendMessage("ceknotifyenergynotenough");
        stop = true;
    }
    if (!stop && runner::onearth() && y() > g.yland + 3) stop = true;

    if (!stop) {
        enemy* next = closeby.get();
        nx = runner::px(next);
        ny = runner::py(next) + next->hei - 0.17f;
        xs = 1.5f * runspeed;
        // The 5 makes up for the calls from d = 0 down to -5. A distance of 12.4 steps gives 12 -
        // 5 = 7, hence 12 calls in all; short hops still take 5.
        d = std::max(0, static_cast<int>(std::floor((runner::px(next) - x()) / xs)) - 5);
        if (g.headcount == 1 && perfectstart && on) makebeam(on);
        ontop = next;
        // hit() may remove the person, so the beam is made only if this reference still holds.
        engine::Ref<enemy> struck(next);
        next->hit();
        if (perfectstart && struck) makebeam(struck.get());
        g.headcount += 1;
        if (g.headcount >= 20) commonclass::achievement(kAchievementHeadHunter);
        return;
    }
    ontop = nullptr;
    xs = runspeed;
    // After a real run the last head gives no bounce by itself: the runner drops, and fall2ground
    // waits for the release.
    if (onlastinline && g.headcount >= 2) {
        state = fallstate;
        ys = -0.15f;
        d = 8;
    } else {
        state = runningstate;
        nojump = jumpdelay;
        bounce(nullptr, true);
    }
}

void player::fall2ground() {
    x(x() + g.timeska * xs);
    y(y() + g.timeska * ys);
    // With d = 8 at the start, letting go bounces the runner only during the first eight calls;
    // later the fall goes on to the street.
    if (g.headcount >= 1 && !pressing && d >= 1) {
        state = runningstate;
        nojump = jumpdelay;
        bounce(nullptr, true);
    } else if (y() < g.yland) {
        hitground();
    }
    d -= 1;
}

enemy* player::incomingperson(float xx) {
    enemy* best = nullptr;
    float bestx = 0;
    for (const auto& r : g.en) {
        enemy* p = r.get();
        if (!p) continue;
        const float px = runner::px(p);
        // The strict comparison leaves out the person standing at xx itself, so passing a person's
        // own x finds the one after.
        if (px > xx && (!best || px < bestx)) {
            best = p;
            bestx = px;
        }
    }
    return best;
}

enemy* player::passedperson() {
    enemy* on = ontop.get();
    // Measured from the person underfoot when there is one, since the runner's own x may be
    // slightly off that person's.
    const float from = on ? runner::px(on) : x();
    enemy* best = nullptr;
    float bestx = 0;
    for (const auto& r : g.en) {
        enemy* p = r.get();
        if (!p) continue;
        const float px = runner::px(p);
        if (px < from && (!best || px > bestx)) {
            best = p;
            bestx = px;
        }
    }
    return best;
}

void player::makebeam(enemy* it) {
    if (!it) return;
    // The beam hangs from the person and can vanish with them, which is why growbeams and
    // shrinkbeams test each reference.
    engine::GameObject* made = zub::make("beam", 0, 0, &it->transform(), "all", 0);
    if (beam* b = made ? made->getComponent<beam>() : nullptr) beams.emplace_back(b);
}

void player::growbeams() {
    for (auto& r : beams)
        if (beam* b = r.get()) b->grow();
}

void player::shrinkbeams() {
    for (auto& r : beams)
        if (beam* b = r.get()) b->shrink();
}
