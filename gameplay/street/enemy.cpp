/*
 * Runs a person's life on the street: initenemy() registers it and sizes it by kind, begin()
 * spaces the next person from its right edge, and hit() or hitcar() starts the reaction, with uda
 * letting only the first one through. The spacing is a hand-over through g.nextperson: begin()
 * sets it, and removed() steps in for a person that goes before doing so. The frame loop only
 * checks for leaving the view; the throw after a car hit moves the person from its own routine
 * with move() and bounce().
 */
#include "gameplay/street/enemy.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "framework/zub_sound.hpp"
#include "framework/zubanimation.hpp"
#include "gameplay/run/run_lists.hpp"
#include "gameplay/runner/player.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"

ENGINE_DEFINE_TYPE(enemy, "enemy") {
    t.field("nama", static_cast<std::string enemy::*>(&enemy::nama));
    t.field("inline", &enemy::inline_);
    t.field("linenum", &enemy::linenum);
    t.field("xmin", &enemy::xmin);
    t.field("xmax", &enemy::xmax);
    t.field("xs", &enemy::xs);
    t.field("ys", &enemy::ys);
    t.field("grav", &enemy::grav);
    t.method("hit", &enemy::hit).method("hitcar", &enemy::hitcar);
}

namespace {

// A hit act that loops (or a stuck clock) must not hold the hit look forever: frames of play.
constexpr int kHitActFrames = 600;

// Removes every occurrence, so a copy of a copy such as "en12(Clone)(Clone)" still gives "en12".
std::string withoutclone(std::string name) {
    static const std::string clone = "(Clone)";
    for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone))
        name.erase(at, clone.size());
    return name;
}

// Kinds that begin() refuses while a flyer is up and otherwise gives 3 units of free street on
// both sides.
bool isally(const std::string& kind) {
    return kind == "en37" || kind == "en36" || kind == "en29";
}

// The runner's vertical speed and state; a run without a runner counts as standing, running.
float runnerys() {
    player* pl = g.p.get();
    return pl ? pl->ys : 0.f;
}
int runnerstate() {
    player* pl = g.p.get();
    return pl ? pl->state : runningstate;
}

// Gap between the left edge of `a` and the right edge of `b`, the person behind it.
float edgegap(zubmovieclip& a, zubmovieclip& b) {
    return (a.x() - a.hwid) - (b.x() + b.hwid);
}

// A street trap behind a plain person, once the multiplier reached 2.
void traprule(enemy& e) {
    if (!(g.multiplier >= 2 && g.nexttrap < g.xnow)) return;
    // Any of these postpones the trap by 8 units instead of dropping it. A nexttrap of 0 counts
    // too, so the first pass only sets a distance and places nothing.
    const bool putoff = g.bgnow > kBgEarthMax || g.uphigh || zub::find("bonus5run(Clone)") ||
                        commonclass::adaflyingenemy() || g.nexttrap == 0 ||
                        runlists::anycontaining("bonus");
    if (putoff) {
        g.nexttrap = g.xnow + 8;
        return;
    }
    const std::string kind = zub::random(100) > 50 ? "garbage" : "cop2";
    const float trapx = e.x() + e.hwid + 1.8f + zub::randomf(1);
    zub::make(kind, trapx, g.yland, nullptr, "all", 0);
    // Replaces the spot begin() has just set, which could lie before the trap and put the next
    // person on top of it.
    commonclass::setnextperson(trapx + 2);
    g.nexttrap = g.xnow + g.trapspacing + zub::randomf(5);
    // Traps come closer together by 0.5 each time, down to trapspacingmin.
    g.trapspacing = std::max(g.trapspacingmin, g.trapspacing - 0.5f);
}

}  // namespace

void enemy::awaken() {
    // The kind is known from creation on; initenemy reads it again when the person registers.
    if (nama.empty()) nama = withoutclone(gameObject().name());
}

void enemy::started() {
    engine::startRoutine(*this, begin());
}

void enemy::loop() {
    cekout();
}

void enemy::removed() {
    std::erase(g.en, engine::Ref<enemy>(this));
    // Made by a spawner that waits for this person to place the next one: hand the spot on.
    if (!placednext && std::isinf(g.nextperson) && g.nextperson > 0) {
        placednext = true;
        // A person already inside the view hands on the view's right edge instead of its own, so
        // the next one does not appear in sight.
        commonclass::setnextperson(std::max(x() - hwid, g.camxmax));
    }
}

void enemy::initenemy() {
    flipX(-1);
    // Only the list entry is guarded against a second call; enemycount would rise again.
    if (std::find(g.en.begin(), g.en.end(), engine::Ref<enemy>(this)) == g.en.end())
        g.en.emplace_back(this);
    g.lastperson = this;
    energy = energymax = 100;
    if (!g.uphigh) g.enemycount += 1;
    sortinglayer = "m2";
    nama = withoutclone(gameObject().name());
    digits.clear();
    for (char c : nama)
        if (c >= '0' && c <= '9') digits += c;
    // The tables serve earth only; in other worlds begin() measures the size a frame later.
    if (g.bgnow <= kBgEarthMax) {
        auto w = g.allwid.find(nama);
        auto h = g.allhei.find(nama);
        if (w != g.allwid.end() && h != g.allhei.end()) {
            setsize(w->second, h->second);
        } else {
            setsize(1.6f, 1.8f);
            zub::trace("WARNING! Using default size values for " + nama);
        }
    }
    act(nama);
}

engine::Routine enemy::begin() {
    initenemy();
    if (inline_) {
        if (LinePerson* b = commonclass::onebeforelast()) {
            const float gap = edgegap(*this, *b);
            // Inside a line a gap is either small enough to run across or clearly one to jump.
            if (gap > 0.7f * g.closerange && gap < 2.7f) {
                // A gap of 2.0 that counts as confusing becomes 2.71, just past the 2.7 limit.
                x(x() + 2.71f - gap);
                zub::trace("Confusing gap with " + b->nama + " - " + nama + " shifted!");
            }
        }
    }
    if (nama == "en27") zub::make("en28", x() + 0.7f, g.yland, nullptr, "all", 0);
    // Dying here leaves placednext false, so removed() can still hand the spot on.
    if (nama == "en12" && (g.nextmovingenemy < 20 || runlists::anynamed("en35"))) {
        die();
        co_return;
    }
    co_await engine::nextFrame();

    // Has to come before the spacing below, which relies on hwid.
    if (g.bgnow > kBgEarthMax) setsize(zub::getwid(tr), zub::gethei(tr));
    // The last person of a line leaves 3 units of open street; others leave 0.25.
    const float a = inline_ && linenum == 0 ? 3.f : 0.25f;
    commonclass::setnextperson(x() + hwid + a);
    placednext = true;
    if (isally(nama)) {
        if (commonclass::adaflyingenemy()) {
            const float left = x() - hwid;
            commonclass::removepeopleafter(left);
            // The street past this ally has just been cleared, so the next person may start at its
            // left edge, not beyond its right one.
            commonclass::setnextperson(left);
            die();
            co_return;
        }
        if (LinePerson* b = commonclass::onebeforelast()) {
            const float gap = edgegap(*this, *b);
            // With a gap of 1.2 the person moves 1.8 to the right, which makes it exactly 3.
            if (gap < 3) x(x() + 3 - gap);
        }
        // Set again because the shift above may have moved the right edge.
        commonclass::setnextperson(x() + hwid + 3);
        commonclass::highlight(this);
    } else if (nama == "en9") {
        commonclass::setnextperson(x() + hwid + 3);
    } else {
        traprule(*this);
    }
}

void enemy::cekout() {
    if (g.bgnow <= kBgEarthMax && x() < g.camxmin - 1 - wid) die();
}

void enemy::move() {
    x(x() + xs);
    if (xs < 0 && x() < xmin) {
        // Tested before turning round, so a person that is past xmin and out of view dies instead
        // of being put back on its patrol.
        if (x() < g.camxmin - 1 - wid) {
            die();
            return;
        }
        x(xmin);
        xs = -xs;
        flipX(-flipX());
    } else if (xs > 0 && x() > xmax) {
        x(xmax);
        xs = -xs;
        flipX(-flipX());
    }
}

void enemy::bounce() {
    ys += grav;
    ny = y() + ys;
    if (ny < g.yland) {
        // The speed is reversed without loss, so the bounces do not die down by themselves.
        ys = -ys;
        ny = g.yland;
    }
    y(ny);
}

void enemy::hit() {
    if (uda) return;
    energy = 0;
    uda = true;
    act(nama + "hit");
    popcoins();
    // The same limit as in popcoins(): a runner falling faster than 0.12 per frame gets neither
    // this effect nor coins.
    if (runnerys() >= -0.12f && (isally(nama) || nama.find("bonus") != std::string::npos))
        zub::make("fxbounce2", wx(), wy(), nullptr, "all", 0);
    if (runnerstate() != flyingstate || zub::random(100) > 80) sayVO();
    if (engine::GameObject* h = highlight.get()) zub::kill(h, 0);
    engine::startRoutine(*this, gothit());
}

void enemy::popcoins() {
    if (runnerys() < -0.12f) return;
    // An en37 hit while flying at multiplier 2 gives 8 * 2 * 2 = 32 coins. A plain person reaches
    // the n >= 3 pop and sound on the ride, where 1 becomes 5, but not in flight, where it becomes
    // 2.
    int n = nama == "en36" ? 4 : nama == "en37" ? 8 : 1;
    const int state = runnerstate();
    if (state == flyingstate) n *= 2;
    if (state == ridestate) n *= 5;
    commonclass::makecoins(&gameObject(), g.multiplier * n, 0.3f);
    if (n >= 3) {
        commonclass::popcoins(g.multiplier * n, x(), y() + hei + 0.3f);
        zub::playsound("zbonuscoins", 1, 0);
    }
}

void enemy::sayVO() {
    // "en12" plays "zvobounce12"; objects whose names do not start with "en" stay silent.
    if (gameObject().name().rfind("en", 0) == 0) zub::playsound("zvobounce" + digits, 1, 0);
}

engine::Routine enemy::gothit() {
    if (runnerstate() == flyingstate)
        engine::tween::punchRotation(transform(), {0, 0, -30}, 0.7f, 5, 0.4f);
    engine::GameObject* shown = actgo.get();
    if (!shown) {
        act(nama);
        co_return;
    }
    // Held as a ref because the act object may be gone after any frame waited below.
    const engine::Ref<engine::GameObject> hitact = shown;
    for (int played = 0; played < kHitActFrames;) {
        engine::GameObject* o = hitact.get();
        zubanimation* ani = o ? o->getComponent<zubanimation>() : nullptr;
        // Another act took over, or the hit act has finished.
        if (!ani || actgo.get() != o || !ani->playing) break;
        if (g.paused == 0) ++played;
        co_await engine::nextFrame();
    }
    act(nama);
}

void enemy::hitcar() {
    if (uda) return;
    energy = 0;
    uda = true;
    act(nama + "hitcar");
    if (engine::GameObject* h = highlight.get()) zub::kill(h, 0);
    engine::startRoutine(*this, gothitcar(1));
}

engine::Routine enemy::gothitcar(int tipe) {
    float lift = 1;
    // Type 2 throws higher and faster than the type 1 that hitcar() passes.
    if (tipe == 2) {
        ys = 0.22f + zub::randomf(0.14f);
        xs = -0.1f - zub::randomf(0.1f);
        lift = 1.5f;
    } else {
        ys = 0.17f + zub::randomf(0.1f);
        xs = -0.05f - zub::randomf(0.05f);
    }
    y(y() + lift);
    x(x() + 1);
    ro = 10.f + static_cast<float>(zub::random(5));
    grav = -0.01f;
    // With the old patrol limit, move() could turn the person round in mid-flight.
    xmin = 0;
    popcoins();
    zub::playsound(zub::getrandom(g.punchsfx, "punchsfx"), 1, 0);
    if (engine::GameObject* head = getchild("headcollider")) zub::kill(head, 0);
    for (;;) {
        if (g.paused == 0) {
            move();
            // move() may have ended this person, so the remaining steps must not run.
            if (!gameObject().isAlive()) co_return;
            bounce();
            rotate(ro);
        }
        co_await engine::nextFrame();
    }
}
