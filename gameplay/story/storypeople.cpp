/*
 * Builds a crowd one person at a time. started() launches begin(), which picks a kind, waits for
 * the intro and the act, measures the person and polls cekmake() until making is settled; cekout()
 * then waits for the person to leave. People share g.stp, the kind lists in g and the process-wide
 * count gMade.
 */
#include "gameplay/story/storypeople.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "gameplay/story/storyrow.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(storypeople, "storypeople") {
    t.field("nama", &storypeople::nama);
    t.field("ska", &storypeople::ska);
    t.field("uda", &storypeople::uda);
}

namespace {
long gMade = 0;
}

long storypeople::made() {
    return gMade;
}

void storypeople::resetmade() {
    gMade = 0;
}

std::string storypeople::nextkind() {
    if (!g.storypeopletypefirst.empty()) {
        std::string kind = g.storypeopletypefirst.front();
        g.storypeopletypefirst.erase(g.storypeopletypefirst.begin());
        return kind;
    }
    if (g.storypeopletype.empty()) return {};
    return zub::getrandom(g.storypeopletype, "storypeopletype");
}

void storypeople::started() {
    ska = 0.7f;
    engine::startRoutine(*this, begin());
}

engine::Routine storypeople::begin() {
    std::erase_if(g.stp, [](const engine::Ref<storypeople>& r) { return !r.get(); });
    g.stp.emplace_back(this);
    ++gMade;
    setscale(ska, ska);
    flipX(-1);
    sortinglayer = "m2";
    nama = nextkind();
    if (nama.empty()) {
        zub::trace("storypeople: no kind to show; the crowd ends here");
        die();
        co_return;
    }
    act(nama);
    co_await engine::nextFrame();
    co_await storyrow::waitforintro(background_);
    // The act's parts are built on their own first frames: measure once they show (bounded).
    engine::Bounds b = zub::getbounds(tr);
    for (int i = 0; i < kMeasureFrames && b.size().x < kMinWidth; ++i) {
        co_await engine::nextFrame();
        b = zub::getbounds(tr);
    }
    wid = b.size().x;
    hei = b.size().y;
    // The maker already stepped left by half its own width, so this adds the other half: from a
    // person of width 2 at x 0, one of width 1 is made at -1 and moves to -1.5.
    if (gMade > 1) x(x() - wid / 2);
    while (!cekmake())
        co_await engine::nextFrame();
    co_await cekout();
}

// True means that begin() can stop asking, not that a person was made: the crowd's end, a missing
// width and a failed make also return true, with uda still false.
bool storypeople::cekmake() {
    if (uda) return true;
    // With a half screen width of 7 the person waits until its world x is above -15, so the next
    // one is made well before the left edge.
    if (!(wx() > -8.f - g.hscreenwid)) return false;
    if (!(x() > kLeftEnd)) return true;  // the crowd's end: nothing more to make
    if (wid < kMinWidth) {
        // A person of no width would make the next one on its own spot, frame after frame.
        zub::trace("storypeople: " + nama + " has no width; the crowd ends here");
        return true;
    }
    if (zub::make("storypeople", x() - wid / 2, y(), tr->parent(), "all", 0)) uda = true;
    return true;
}

engine::Routine storypeople::cekout() {
    for (;;) {
        co_await engine::waitSeconds(0.3);
        if (wx() > g.hscreenwid + 2.f) {
            die();
            co_return;
        }
    }
}
