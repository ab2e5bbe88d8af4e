// Pictures of the three play worlds on the game's real content, for looking at by eye: the
// spelling world with its word and letters, the drawing world's pencils, the butterflies and the
// curtain. Not part of the pass/fail run:
//   gameplay_companions_test --gtest_also_run_disabled_tests --gtest_filter='*Shots*'
// writes world_paper.png, world_drawing.png and world_butterflies.png into $COMPANION_SHOTS
// (or /tmp).
#include <cstdlib>

#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "framework/main.hpp"
#include "gameplay/companions/alphabet.hpp"
#include "gameplay/companions/butterfly.hpp"
#include "gameplay/companions/pencil2.hpp"
#include "gameplay/companions/word.hpp"
#include "tests/gameplay_companions/companion_fixture.hpp"
#include "tests/picture_shots.hpp"

namespace companions {
namespace {

// Adds a renderer and two fixed screen cameras to the companion fixture, so the actors the tests
// play with can be saved as pictures. The order in SetUp matters: the renderer is booted on the
// base fixture's engine before the cameras are made.
class CompanionShots : public CompanionTest {
protected:
    void SetUp() override {
        CompanionTest::SetUp();
        render = &shots::bootWithRenderer(*core.engine);
        // As unsigned bits, -97 is every layer except 32 and 64 (96 is their sum, and -97 is its
        // complement). Those two belong to the screen cameras below, so the run camera does not
        // draw their layers a second time.
        camera(0, 0.4f)->camera()->cullingMask = static_cast<uint32_t>(-97);
        screencam("BGcamera", 64, -1);
        screencam("GUIcamera", 32, 1);
        g.screenwid = 5.68f;
        g.hscreenwid = 2.84f;
    }
    void screencam(const char* name, uint32_t mask, int depth) {
        engine::GameObject* go = engine::GameObject::create(name);
        go->transform().setLocalPosition({0, 0, -10});
        auto* c = go->addComponent<engine::Camera>();
        c->cullingMask = mask;
        c->depth = depth;
        // A camera in front clears depth alone; clearing colour too would wipe what the cameras
        // before it drew.
        if (depth > 0) c->clearFlags = engine::CameraClearFlags::DepthOnly;
        auto* t = go->addComponent<engine::ToolkitCamera>();
        t->targetResolution = {1136, 640};
        // 1136 pixels at 200 per unit make 5.68 units, the same width SetUp puts in g.screenwid.
        // Change these together.
        t->pixelsPerUnit = 200;
        t->origin = engine::CameraOrigin::Center;
        t->apply();
    }
    engine::GameObject* root(const char* key) {
        engine::GameObject* r = zub::make(key, 0, 0, nullptr, "all", 0);
        r->setName(key);
        return r;
    }
    void shot(const char* name) { EXPECT_TRUE(shots::save(*render, *core.engine, "COMPANION_SHOTS", name)); }
    engine::RenderSystem* render = nullptr;
};

TEST_F(CompanionShots, DISABLED_Shots) {
    // The runner stands far to the left, out of the pictures, which are taken around x = 0.
    runnerat(-20);
    visit(13);
    engine::GameObject* paper = root("backgroundpaper");
    tick();
    float x = 1;
    for (int i = 0; i < 8; ++i) {
        made<alphabet>("alphabet", x, 0);
        tick();
        // Each letter is placed where the one before it asked for its successor, so the spacing is
        // the game's own. The tick comes first, so the letter has run before its answer is read.
        x = g.nextperson;
    }
    if (auto* w = zub::find("word")->getComponent<word>()) w->cekgot(g.theletters.front());
    camera_->transform().setLocalPosition({0, -0.6f, -10});
    camera_->apply();
    tick(5);
    shot("world_paper.png");
    engine::destroy(paper);
    commonclass::clearenemies();
    tick();

    visit(14);
    engine::GameObject* drawing = root("backgrounddrawing");
    g.linetotal = 6;
    x = 1;
    for (int i = 0; i < 14; ++i) {
        // The first six pencils form the line and the next two are early gap pencils. Raising the
        // count to 30 puts the rest past the 21st, where rocking begins.
        if (i == 8) g.thingcount = 30;  // rocking gap pencils
        made<pencil2>("pencil2", x);
        tick();
        x = g.nextperson;
    }
    camera_->transform().setLocalPosition({0, g.yland - 1.7f, -10});
    camera_->apply();
    tick(20);
    shot("world_drawing.png");
    engine::destroy(drawing);
    commonclass::clearenemies();
    // The hanging pencils are removed by name as well, so none can show up in the butterfly
    // picture.
    for (auto* o : zub::findallgameobjectswithname("pencil1(Clone)"))
        engine::destroy(o);
    tick();

    visit(15);
    // This must follow visit(15), which sets the id to 15. The curtain ends 31 frames after that
    // switch, so with 15 it would be gone before the 70 ticks are over.
    g.bgnow = 1;  // the curtain rises on the way in
    engine::GameObject* meadow = root("backgroundbutterflies");
    for (int i = 0; i < 20; ++i)
        made<butterfly>("butterfly", 1 + 0.6f * i, g.yland - 2);
    zub::make("fxbutterflies", 0, 0, nullptr, "all", 0);
    tick(70);
    shot("world_butterflies.png");
    engine::destroy(meadow);
}

}  // namespace
}  // namespace companions
