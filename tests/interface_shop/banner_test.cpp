// The achievement banner: one at a time in the order raised, a head that is gone or switched off
// never holding the queue, sliding in unscaled time and counting frames while paused, staying on
// screen across a scene change in the place of the camera that draws it, and skipping numbers
// that name no achievement.
#include "engine/text/rich_text_label.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub_input.hpp"
#include "interface/popachievementnotification.hpp"
#include "state/rules/commonclass.hpp"
#include "tests/interface_shop/shop_fixture.hpp"

namespace shoptest {
namespace {

class Banner : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        interfacecamera({0.f, 0.f});
    }
    /// An interface camera "GUIcamera" centred on `at`, drawing render layer 5 only.
    engine::GameObject* interfacecamera(engine::Vec2 at) {
        engine::GameObject* o = engine::GameObject::create("GUIcamera");
        o->transform().setPosition({at.x, at.y, -10.f});
        auto* cam = o->addComponent<engine::Camera>();
        cam->cullingMask = 1u << 5;
        cam->depth = 1;
        auto* tk = o->addComponent<engine::ToolkitCamera>();
        tk->targetResolution = {1136, 640};
        tk->pixelsPerUnit = 200;
        tk->apply();
        return o;
    }
    static std::vector<popachievementnotification*> banners() {
        std::vector<popachievementnotification*> out;
        for (auto& r : g.notifications)
            if (engine::GameObject* o = r.get())
                out.push_back(o->getComponent<popachievementnotification>());
        return out;
    }
    /// Height of the sliding part above the banner's place: 5 while waiting, 0 while shown.
    static float lift(popachievementnotification* b) { return zub::y(b->banner.get()); }
};

TEST_F(Banner, ShowsItsAchievementAndSlidesInAndOut) {
    commonclass::achievement(7);
    tick();
    auto list = banners();
    ASSERT_EQ(list.size(), 1u);
    popachievementnotification* b = list[0];
    EXPECT_EQ(b->idx, 7);
    EXPECT_EQ(b->pic->picture, "badge7b");
    EXPECT_EQ(b->txt->text,
              "<color=#006FBF>Chopper Dodger</color>\n<size=0.16>Avoid the helicopter 3 "
              "times</size>");
    EXPECT_EQ(b->gameObject().scene(), engine::kPersistentScene);
    EXPECT_FLOAT_EQ(zub::wy(&b->gameObject()), 1.2f);
    EXPECT_TRUE(b->showing());
    tick(32);
    EXPECT_NEAR(lift(b), 0.f, 1e-4f);
    tick(110);
    EXPECT_GT(lift(b), 0.f);  // going out after 140 frames
    tick(30);
    EXPECT_TRUE(g.notifications.empty());
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(Banner, TwoRaisedInOneFrameShowOneAfterTheOther) {
    commonclass::achievement(2);
    commonclass::achievement(5);
    tick();
    auto list = banners();
    ASSERT_EQ(list.size(), 2u);
    engine::Ref<popachievementnotification> first(list[0]), second(list[1]);
    EXPECT_EQ(first->idx, 2);
    EXPECT_EQ(second->idx, 5);
    int frames = 0;
    while (first && frames < 400) {
        EXPECT_FLOAT_EQ(lift(second.get()), 5.f) << frames;
        EXPECT_FALSE(second->showing());
        tick();
        ++frames;
    }
    ASSERT_FALSE(first);
    EXPECT_NEAR(frames, 171, 2);
    tick();
    EXPECT_TRUE(second->showing());
    tick(40);
    EXPECT_NEAR(lift(second.get()), 0.f, 1e-4f);
}

TEST_F(Banner, AHeadSwitchedOffOrDestroyedNeverHoldsTheQueue) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        g.notifications.clear();
        g.achievements.assign(11, 0);
        commonclass::achievement(3);
        commonclass::achievement(4);
        tick();
        auto list = banners();
        ASSERT_EQ(list.size(), 2u);
        engine::Ref<popachievementnotification> next(list[1]);
        if (destroy)
            zub::kill(&list[0]->gameObject());
        else
            list[0]->gameObject().setActive(false);
        tick(2);
        ASSERT_TRUE(next);
        EXPECT_TRUE(next->showing());
        EXPECT_EQ(g.notifications.front().get(), &next->gameObject());
        tick(200);
        EXPECT_FALSE(next);
    }
}

TEST_F(Banner, RunsWhilePausedAndStaysAcrossASceneChangeWhereItsCameraIs) {
    zub::pausegame(true);
    commonclass::achievement(9);
    tick(20);
    auto list = banners();
    ASSERT_EQ(list.size(), 1u);
    engine::Ref<popachievementnotification> b(list[0]);
    EXPECT_LT(lift(b.get()), 1.f);  // sliding although the time scale is 0
    // A new scene with its own interface camera, centred elsewhere.
    core->scenes.loadScene("badges");
    tick();
    ASSERT_TRUE(b);
    // The fading loader drops the tweens of everything not kept across scenes.
    EXPECT_GT(lift(b.get()), 0.05f);
    engine::tween::killAll(false, true);
    EXPECT_EQ(core->engine->activeSceneName(), "badges");
    tick(30);
    EXPECT_NEAR(lift(b.get()), 0.f, 1e-4f);
    engine::GameObject* cam = zub::find("GUIcamera");
    ASSERT_NE(cam, nullptr);
    cam->transform().setPosition({4.f, -1.f, -10.f});
    tick();
    EXPECT_NEAR(zub::wx(&b->gameObject()), 4.f, 1e-4f);
    EXPECT_NEAR(zub::wy(&b->gameObject()), 0.2f, 1e-4f);
    // Still paused: it finishes on frames alone.
    tick(130);
    EXPECT_FALSE(b);
    EXPECT_EQ(g.paused, 1);
}

TEST_F(Banner, NumbersThatNameNoAchievementAreTracedAndSkipped) {
    for (int bad : {0, 11, -1, 999}) {
        SCOPED_TRACE(bad);
        log.clear();
        commonclass::achievementnotification(bad);
        tick();
        EXPECT_TRUE(g.notifications.empty());
        EXPECT_EQ(zub::find("popachievementnotification(Clone)"), nullptr);
        EXPECT_TRUE(log.contains("not one of 1..10"));
    }
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

}  // namespace
}  // namespace shoptest
