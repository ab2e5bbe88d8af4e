// Pictures of the street actors on the game's real content, for looking at by eye: walkers and a
// holder under its pointer, the duck, a helicopter and the witch, the scooter rider, the chaser
// and the traps. Not part of the pass/fail run:
//   gameplay_street_test --gtest_also_run_disabled_tests --gtest_filter='*Shots*'
// writes street_actors.png into $STREET_SHOTS (or /tmp).
#include <cstdlib>

#include "engine/render/render_system.hpp"
#include "engine/toolkit/sprite.hpp"
#include "framework/main.hpp"
#include "gameplay/street/cop.hpp"
#include "tests/gameplay_street/street_fixture.hpp"
#include "tests/picture_shots.hpp"

namespace street {
namespace {

class StreetShots : public StreetTest {
protected:
    void SetUp() override {
        StreetTest::SetUp();
        render = &shots::bootWithRenderer(*core.engine);
        camera(0, 0.4f)->camera()->backgroundColor = engine::Color(0.56f, 0.83f, 0.96f, 1);
        for (int i = -1; i < 4; ++i) {
            engine::GameObject* s = engine::GameObject::create("street");
            zub::setpos(s, 6.4f * static_cast<float>(i), g.ylandnormal - 2.8f);
            auto* sp = s->addComponent<engine::Sprite>();
            sp->picture = i % 2 ? "street2" : "street1";
            sp->sortingLayerName = "bg3";
        }
    }
    void shot(const char* name) { EXPECT_TRUE(shots::save(*render, *core.engine, "STREET_SHOTS", name)); }
    engine::RenderSystem* render = nullptr;
};

TEST_F(StreetShots, DISABLED_Shots) {
    runner(runningstate, 0, -20);
    g.landingspot = 0;
    made<enemy>("en35", 1);
    tick(2);
    made<enemy>("bonus1", 3);
    tick(2);
    make("cop", 0.5f);
    make("garbage", 8);
    make("cop2", 10);
    g.duckcount = 0;
    make("duck", 6, 4.5f);
    tick(3);
    for (auto& r : g.en)
        if (enemy* e = r.get(); e && e->nama == "bonus1") e->setpos(3.5f, g.yland);
    if (engine::GameObject* c = zub::find("cop(Clone)")) zub::setpos(c, 0.5f, g.yland);
    tick(20);
    shot("street_actors.png");

    // A helicopter and the witch come in while the view moves on, and hover.
    commonclass::clearenemies();
    for (const char* kind : {"helicopter1", "witch"}) {
        float camx = 0;
        // The helicopter hovers just past the right edge: it shows in its sweep.
        const bool sweep = kind == std::string("helicopter1");
        auto* h = make(kind, g.camxmax + 3, 4.8f)->getComponent<enemy>();
        for (int i = 0, after = 0; i < 600 && after < (sweep ? 22 : 1); ++i) {
            camx += 0.12f;
            camera(camx, 0.4f);
            view(camx);
            tick();
            if (i > 170 && (!sweep || h->xs < 0)) ++after;
        }
        shot((std::string("street_") + kind + ".png").c_str());
        commonclass::clearenemies();
        camera(0, 0.4f);
        view(0);
        tick();
    }

    g.nextperson = 1;
    made<enemy>("en29", 8);
    tick(3);
    for (auto& r : g.en)
        if (enemy* e = r.get(); e && e->nama == "en29") e->setpos(10.5f, g.yland);
    tick();
    shot("street_scooter.png");
}

}  // namespace
}  // namespace street
