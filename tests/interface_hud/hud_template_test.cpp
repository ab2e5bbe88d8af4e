// The real "hud" template with the generated art, seen as the run sees it: a corner-anchored run
// camera that leaves render layer 5 alone, and the interface camera "GUIcamera" centred on the
// interface view drawing only that layer. Writes hud_960x540.png beside the test for review.
#include <algorithm>

#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "hud_fixture.hpp"
#include "interface/pausebutton.hpp"
#include "interface/pausescreen.hpp"

namespace {

constexpr int kUiLayer = 5;
constexpr int kW = 960, kH = 540;

class HudTemplate : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        engine::Resources::setRoot(TEST_RESOURCES_DIR);
        engine::SpriteCollection::setResolutionVariant("1x");
        for (auto& c : engine::SpriteCollection::loadAll("atlas"))
            for (auto& d : c->definitions())
                g.zubpic.emplace(d.name, c->name());
        engine::RenderConfig cfg;
        cfg.width = kW;
        cfg.height = kH;
        render = &core.engine->addSystem<engine::RenderSystem>(cfg);
        ASSERT_TRUE(render->ok());

        // The run camera: bottom-left corner at its position, zoomed out, blind to the HUD.
        engine::GameObject* main = engine::GameObject::create("ToolkitCamera");
        main->setTag("MainCamera");
        main->transform().setPosition({0.f, -0.2f, -10.f});
        auto* cam = main->addComponent<engine::Camera>();
        cam->backgroundColor = {0.53f, 0.81f, 0.92f, 1.f};
        cam->cullingMask = ~(1u << kUiLayer);
        auto* tc = main->addComponent<engine::ToolkitCamera>();
        tc->targetResolution = {1136, 640};
        tc->pixelsPerUnit = 200;
        tc->origin = engine::CameraOrigin::Corner;
        tc->zoom = 0.4f;
        run = tc;
        gui = engine::createInterfaceCamera(tc, kUiLayer);
        gui->origin = engine::CameraOrigin::Center;
        gui->zoom = 1;
        gui->apply();
        g.GUIcam = gui;

        // Something of the run behind the HUD, under the same world coordinates.
        engine::GameObject* street = engine::GameObject::create("street");
        street->transform().setPosition({0.f, -0.2f, 0.f});
        auto* s = street->addComponent<engine::Sprite>();
        s->picture = "street1";
        s->scale = {2.2f, 2.2f, 1.f};
        s->sortingLayerName = "bg1";

        g.jumpcount = 1;
        g.score = 12345;
        g.got = 37;
        g.multiplier = 3;
        g.coins = 1530;
        g.energy1max = 100;
        g.energy1 = 60;
        hudobj = zub::make("hud", 0, 0, nullptr, "all", 0);
        ASSERT_NE(hudobj, nullptr);
    }
    void TearDown() override {
        engine::Screen::setSize(1280, 720);
        HudTest::TearDown();
    }
    /// Window pixel (origin top-left) of a point of the interface view.
    engine::Vec2 windowpx(engine::Vec2 world) const {
        const engine::Vec2 s = gui->worldToScreen(world);
        return {s.x, static_cast<float>(kH) - s.y};
    }
    engine::Pixel pixelat(engine::Vec2 world) {
        const engine::Vec2 s = gui->worldToScreen(world);
        return render->readPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    engine::RenderSystem* render = nullptr;
    engine::ToolkitCamera* gui = nullptr;
    engine::ToolkitCamera* run = nullptr;
    engine::GameObject* hudobj = nullptr;
};

TEST_F(HudTemplate, PiecesAreWiredAndOnTheInterfaceLayer) {
    tick(3);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    // Every object of the HUD is drawn by the interface camera only.
    std::vector<engine::Transform*> stack{&hudobj->transform()};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        EXPECT_EQ(t->gameObject().renderLayer(), kUiLayer) << t->gameObject().name();
        for (engine::Transform* c : t->children())
            stack.push_back(c);
    }
    auto* eb = zub::find("hud(Clone)/energybar")->getComponent<energybar>();
    ASSERT_NE(eb, nullptr);
    ASSERT_TRUE(eb->frame && eb->bar);
    EXPECT_FLOAT_EQ(eb->fullska, 1.4f);
    // The end screen finds the counter panel by name.
    engine::GameObject* stats = zub::find("statistics");
    ASSERT_NE(stats, nullptr);
    auto text = [&](const char* path) {
        engine::GameObject* o = zub::find(std::string("hud(Clone)/") + path);
        return o ? o->getComponent<engine::RichTextLabel>()->text : std::string("(none)");
    };
    EXPECT_EQ(text("statistics/score"), "12345");
    EXPECT_EQ(text("statistics/coins"), "<sprite=3>37");
    EXPECT_EQ(text("statistics/multiplier"), "x3");
    EXPECT_EQ(text("coinstat/txt"), "1530");
}

TEST_F(HudTemplate, EveryCoinTotalFitsItsPillBesideItsNeighbours) {
    auto bounds = [](const char* path) {
        engine::GameObject* o = zub::find(std::string("hud(Clone)/") + path);
        auto* r = o ? o->getComponent<engine::Renderer>() : nullptr;
        EXPECT_NE(r, nullptr) << path;
        return r ? r->worldBounds() : engine::Bounds{};
    };
    // Up to the clamp of the coin total; all digits are as wide as one another.
    for (int coins : {0, 20000, 2147483647}) {
        SCOPED_TRACE(coins);
        g.coins = coins;
        tick(2);
        const engine::Bounds text = bounds("coinstat/txt");
        const engine::Bounds pill = bounds("coinstat/plate");
        const engine::Bounds icon = bounds("coinstat/icon");
        EXPECT_GE(text.min().x, icon.max().x);
        EXPECT_LT(text.max().x, pill.max().x - 0.04f);
        EXPECT_GT(text.min().y, pill.min().y);
        EXPECT_LT(text.max().y, pill.max().y);
    }
    // The pill lies between the energy bar and the pause button; the bar clears the counters.
    const engine::Bounds pill = bounds("coinstat/plate");
    EXPECT_GT(pill.min().x, bounds("energybar/trough").max().x);
    EXPECT_LT(pill.max().x, bounds("pausebutton").min().x);
    EXPECT_GT(bounds("energybar/trough").min().x, bounds("statistics/plate").max().x);
}

TEST_F(HudTemplate, PauseButtonSitsInThePauseCornerAndOpensTheScreenOnAPress) {
    tick(2);
    auto* box = zub::find("hud(Clone)/pausebutton")->getComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    const engine::Vec3 c = box->transform().position();
    const float left = c.x + box->offset.x - box->size.x / 2;
    const float bottom = c.y + box->offset.y - box->size.y / 2;
    EXPECT_GT(left, 2.2f);  // every press on the button is one the runner ignores
    EXPECT_GT(bottom, 1.f);
    EXPECT_LT(c.x + box->size.x / 2, 2.84f);  // and it is inside the view
    EXPECT_LT(c.y + box->size.y / 2, 1.6f);

    auto* input = engine::findSystem<engine::InputSystem>();
    // A press beside the button opens nothing; a press on it opens the pause screen.
    input->queuePointerDown(windowpx({2.f, 1.3f}));
    tick();
    input->queuePointerUp();
    tick();
    EXPECT_EQ(zub::find("pausescreen(Clone)"), nullptr);
    input->queuePointerDown(windowpx({c.x, c.y}));
    tick();
    input->queuePointerUp();
    tick();
    ASSERT_NE(zub::find("pausescreen(Clone)"), nullptr);
    EXPECT_EQ(g.paused, 1);
    // The screen's resume button is reached through the same camera and unpauses.
    input->queuePointerDown(windowpx({0.f, -0.15f}));
    tick();
    input->queuePointerUp();
    tick(1 + pausescreen::kResumeFrames);  // the release, then the screen's exit
    EXPECT_EQ(g.paused, 0);
    EXPECT_EQ(zub::find("pausescreen(Clone)"), nullptr);
}

TEST_F(HudTemplate, DrawnByTheInterfaceCameraOverTheRun) {
    tick(90);
    render->renderFrame(*core.engine);
    ASSERT_TRUE(render->saveScreenshot("hud_960x540.png"));
    // The pause button's blue face at its centre; the energy bar's below-full colour.
    const engine::Pixel b = pixelat({2.54f, 1.32f});
    EXPECT_GT(b.b, 150);
    EXPECT_LT(b.r, 120);
    auto* eb = zub::find("hud(Clone)/energybar")->getComponent<energybar>();
    const engine::Vec3 barpos = eb->bar->transform().position();
    const engine::Pixel e = pixelat({barpos.x, barpos.y});
    EXPECT_GT(e.r, 150);  // orange-red over the dark frame
    EXPECT_LT(e.b, 80);
    // The bar keeps its left end: at 60 % it covers the left of the frame, not the right.
    const engine::Vec3 home = eb->transform().position();
    EXPECT_LT(barpos.x, home.x);
    EXPECT_NEAR(barpos.x - eb->ska / 2, home.x - 0.7f, 1e-3f);

    // The run camera sees the HUD's world place but does not draw it.
    gui->gameObject().setActive(false);
    render->renderFrame(*core.engine);
    const engine::Vec2 s = run->worldToScreen({2.54f, 1.32f});
    ASSERT_TRUE(s.x > 0 && s.x < kW && s.y > 0 && s.y < kH);
    const engine::Pixel sky = render->readPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_FALSE(sky.b > 150 && sky.r < 120)
        << int(sky.r) << "," << int(sky.g) << "," << int(sky.b);

    // The pause screen over it, its resume button in the middle.
    gui->gameObject().setActive(true);
    zub::find("hud(Clone)/pausebutton")->getComponent<pausebutton>()->onPointerDown();
    tick(2);
    render->renderFrame(*core.engine);
    ASSERT_TRUE(render->saveScreenshot("pause_960x540.png"));
    const engine::Pixel r = pixelat({-0.25f, 0.05f});  // beside the white arrow
    EXPECT_GT(r.g, 120);  // the green face of the resume button
    EXPECT_LT(r.r, 120);
}

}  // namespace
