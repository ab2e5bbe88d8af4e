#pragma once
// Shared set-up of the companion and play-world tests: the street fixture (generated templates,
// physics layers, tweens, a fresh run, a runner stand, a moving view), the part animations the
// companions show, and a visit to a special world put together from the g fields its actors
// read, so the actors can be made and played without the world transitions.
#include <string>

#include "engine/core/engine.hpp"
#include "gameplay/runner/followplayer.hpp"
#include "tests/gameplay_street/street_fixture.hpp"

namespace companions {

class CompanionTest : public street::StreetTest {
protected:
    void SetUp() override {
        street::StreetTest::SetUp();
        for (const char* a : {"bonus4fly", "bonus5run", "bonus5runend", "bonus3", "butterfly",
                              "butterflyhit", "butterflybig", "en1", "en36", "en37", "bonus4"})
            zub::parseXMLzubanimation(a);
        g.klunkotime = 500;
        g.playername = "p1";
    }
    void TearDown() override {
        timescale(1);
        street::StreetTest::TearDown();
    }

    /// The state a world switch leaves: background id, ground, counters (no scenery shown).
    void visit(int bg) {
        g.bgnow = bg;
        g.yland = g.ylandspace;
        g.thingcount = 0;
        g.linetotal = 0;
        g.nextline = 20;
        g.pencily = g.yland - 1.5f;
        g.nobutterflysfx = 0;
    }
    /// The runner running at x with its speed.
    player* runnerat(float x, float xs = 0.12f, int state = runningstate, float ys = 0) {
        player* p = runner(state, ys, x, g.ylandnormal);
        p->xs = xs;
        return p;
    }
    /// The run camera with its follower (for the shake).
    followplayer* follower() {
        camera(0, 0.4f);
        auto* f = camera_->gameObject().getComponent<followplayer>();
        if (!f) {
            f = camera_->gameObject().addComponent<followplayer>();
            f->setEnabled(false);
        }
        return f;
    }
    static float timescale() { return engine::Engine::current()->time().timeScale(); }
    static void timescale(float s) {
        if (engine::Engine* e = engine::Engine::current()) e->time().setTimeScale(s);
        g.timeska = s;
    }
};

}  // namespace companions
