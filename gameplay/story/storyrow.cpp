/*
 * Builds and retires the rows of the story street. Enabling a piece starts run(), which hands over
 * to the row's cekout(); that picks a picture where the row has a choice, waits for the intro,
 * sets wid and ends in watch(). watch() makes the successor through replicate() and gap(), then
 * polls gone() until the piece dies. uda and picked_ outlast a disable, so finished steps are not
 * repeated.
 */
#include "gameplay/story/storyrow.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/routine/routine_system.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(storyrow, "storyrow") {
    t.field("uda", &storyrow::uda);
}
ENGINE_DEFINE_TYPE(storystreet, "storystreet") {}
ENGINE_DEFINE_TYPE(storyfence, "storyfence") {}
ENGINE_DEFINE_TYPE(storyhouse, "storyhouse") {}
ENGINE_DEFINE_TYPE(storytree, "storytree") {}

void storyrow::onEnable() {
    engine::startRoutine(*this, run());
}

engine::Routine storyrow::run() {
    // A new piece is enabled before its maker places it: nothing reads its place before the
    // next frame.
    co_await engine::nextFrame();
    co_await cekout();
}

engine::Routine storyrow::waitforintro(engine::Ref<engine::GameObject>& bg) {
    for (int frames = 0; frames < kIntroBoundFrames; ++frames) {
        engine::GameObject* o = bg.get();
        if (!o) {
            o = zub::find("background");
            // Kept in the caller's reference, so later frames skip the search by name while the
            // object lives.
            bg = engine::Ref<engine::GameObject>(o);
        }
        if (!o || o->transform().localScale().x <= 1.f) co_return;
        co_await engine::nextFrame();
    }
    zub::trace("story: the background's intro zoom never ended; the street goes on");
}

void storyrow::replicate(const std::string& key) {
    // uda is set only when a piece was really made; watch() relies on this to tell success from
    // failure and not try again in the same frame.
    if (zub::make(key, gap(), 0, tr->parent(), "all", 0)) uda = true;
}

engine::Routine storyrow::watch(const std::string& key) {
    while (!uda) {
        // With a half screen width of 7, the successor is made once the world x is above -8.
        if (wx() > -1.f - g.hscreenwid) {
            replicate(key);
            if (!uda) break;  // no template: the row ends here
        } else {
            co_await engine::nextFrame();
        }
    }
    for (;;) {
        co_await engine::waitSeconds(0.3);
        if (gone()) {
            die();
            co_return;
        }
    }
}

// --- the rows --------------------------------------------------------------------------------

engine::Routine storystreet::cekout() {
    if (!uda) {
        co_await waitforintro(background);
        co_await engine::nextFrame();
        // The same constant as the step in gap(), so road pieces are spaced by exactly the width
        // recorded here.
        wid = kWidth;
    }
    co_await watch("storystreet");
}

bool storystreet::gone() {
    return wx() > g.hscreenwid + 1.f;
}

engine::Routine storyfence::cekout() {
    if (!uda) {
        co_await waitforintro(background);
        wid = kWidth;
    }
    co_await watch("storyfence");
}

bool storyfence::gone() {
    return wx() > g.hscreenwid + 1.f;
}

std::string storyhouse::nexthouse() {
    if (!g.storyhouses.empty()) {
        std::string name = g.storyhouses.front();
        g.storyhouses.erase(g.storyhouses.begin());
        return name;
    }
    if (g.housetype.empty()) return {};
    return zub::getrandom(g.housetype, "housetype");
}

engine::Routine storyhouse::cekout() {
    if (!uda) {
        // picked_ is separate from uda because a disable during the intro wait restarts this
        // routine with uda still false; without it the piece would draw a second house and use up
        // another list entry.
        if (!picked_) {
            picked_ = true;
            const std::string name = nexthouse();
            if (!name.empty()) zub::setpicmulti(go, name);
        }
        co_await engine::nextFrame();
        co_await waitforintro(background);
        wid = zub::getbounds(tr).size().x;
    }
    co_await watch("storyhouse");
}

bool storyhouse::gone() {
    // With width 3 and a half screen width of 7, a house at world x 11 stays, as 8 is not above 8;
    // at 12 it dies.
    return wx() - wid > g.hscreenwid + 1.f;
}

engine::Routine storytree::cekout() {
    if (!uda) {
        if (!picked_) {
            picked_ = true;
            // Sets y outright, and replicate() makes successors at y 0, so one tree's drop never
            // carries over to the next.
            y(-zub::randomf(0.7f));
            if (!g.treetype.empty()) zub::setpic(go, zub::getrandom(g.treetype, "treetype"));
        }
        co_await engine::nextFrame();
        co_await waitforintro(background);
        wid = zub::getbounds(tr).size().x;
    }
    co_await watch("storytree");
}

float storytree::gap() {
    // Spacing does not depend on the tree's width: from x 0 with a random part of 0.5 the
    // successor goes to -1.7.
    return x() - 1.2f - zub::randomf(1.f);
}

bool storytree::gone() {
    return wx() - wid > g.hscreenwid + 1.f;
}
