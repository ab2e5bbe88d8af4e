// The continue by rewarded ad on a real runner: the offer only with a rewarded ad ready, the
// press making "adreward", and exactly one of respawn or game over for every way the ad ends,
// with the buttons off under the ad and back afterwards.
#include <memory>

#include "engine/ads/fake_ad_service.hpp"
#include "engine/ads/sdk_callbacks.hpp"
#include "engine/input/ui_item.hpp"
#include "services/Ads.hpp"
#include "services/AdsConsent.hpp"
#include "services/adreward.hpp"
#include "services/services_types.hpp"
#include "tests/gameplay_runner/runner_fixture.hpp"

namespace runnertest {
namespace {

using Holtane::Ads;

class AdrewardTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        registerServicesTypes();
        Ads::ResetStatics();
        Holtane::SetAdsConsent([] { return true; });  // the agreement is its own test
        const fs::path content = fs::path(TEST_FIXTURES_DIR).parent_path() / "content";
        fs::copy_file(content / "prefabs" / "adreward.json", root / "prefabs" / "adreward.json");
        std::ofstream(root / "settings" / "ads.json")
            << R"({"platforms": [{"runtimePlatform": "Linux", "adUnitId": "r",
                   "adUnitIdInterstitial": "i"}]})";
        ads = &core.engine->addSystem<engine::FakeAdService>(
            engine::sdkCallbacks(*core.engine).queue());
        // A button of the scene: off while the ad covers it.
        engine::GameObject* b = engine::GameObject::create("somebutton");
        b->addComponent<engine::BoxCollider2D>()->isTrigger = true;
        b->addComponent<engine::UiItem>();
        other = b->getComponent<engine::BoxCollider2D>();
        makerunner(0);
        walkin();
        tick(60);
    }
    void TearDown() override {
        core.engine.reset();
        ads = nullptr;
        Ads::ResetStatics();
        Holtane::SetAdsConsent({});
        RunnerTest::TearDown();
    }
    /// The wrapper, initialised, with the first loads answered as asked.
    void wrapper(bool rewarded, bool interstitial) {
        engine::GameObject::create("Ads")->addComponent<Ads>();
        ads->completeInitialize();
        tick();
        ads->completeLoad(engine::AdFormat::Rewarded, rewarded);
        ads->completeLoad(engine::AdFormat::Interstitial, interstitial);
        tick();
    }
    int crashnow() {
        hover(20, 0.2f);
        runner->ys = -0.5f;
        tick();
        return frame();
    }
    /// Crashes, waits for the offer and presses its button; true when the offer came.
    bool crashandpress() {
        crashnow();
        if (!tickuntil([&] { return buttoncontinue->activeSelf(); }, 120)) return false;
        press(kContinueButton);
        tick();
        release();
        tick();
        return true;
    }
    adreward* continuing() {
        engine::GameObject* o = zub::find("adreward(Clone)");
        return o ? o->getComponent<adreward>() : nullptr;
    }
    engine::FakeAdService* ads = nullptr;  // owned by the engine
    engine::BoxCollider2D* other = nullptr;
};

TEST_F(AdrewardTest, TheOfferNeedsARewardedAdReadyNotJustAnyAd) {
    wrapper(false, true);
    ASSERT_TRUE(Ads::CanDisplayAd());
    const int crash = crashnow();
    ASSERT_TRUE(tickuntil([&] { return g.endgame == 1; }, 200));
    EXPECT_NEAR(frame() - crash, 90, 1);
    EXPECT_FALSE(buttoncontinue->activeSelf());
}

TEST_F(AdrewardTest, AWatchedAdBringsTheRunnerBackHalfASecondLater) {
    wrapper(true, true);
    ASSERT_TRUE(crashandpress());
    adreward* a = continuing();
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(runner->buttoncontinue);  // the button went with the press
    EXPECT_TRUE(Ads::IsAdPlaying);
    EXPECT_FALSE(other->enabled());
    engine::Ref<engine::GameObject> bg = a->bg;
    ASSERT_TRUE(bg);
    ads->finishShow(true);
    tick();
    EXPECT_FALSE(bg);  // at once
    EXPECT_EQ(runner->state, crashstate);
    const int rewarded = frame();
    ASSERT_TRUE(tickuntil([&] { return runner->state != crashstate; }, 40));
    EXPECT_NEAR(frame() - rewarded, 30, 1);  // 0.5 s
    EXPECT_EQ(runner->state, runningstate);
    EXPECT_TRUE(runner->udacontinue);
    EXPECT_FALSE(continuing());
    EXPECT_TRUE(other->enabled());
    EXPECT_EQ(g.endgame, 0);
    EXPECT_TRUE(log.errors.empty());
}

struct Unrewarded {
    const char* name;
    int how;  // 0 closed early, 1 fails to open, 2 ads off before the press, 3 only an
              // interstitial left at the press
};

class AdrewardEndingTest : public AdrewardTest, public ::testing::WithParamInterface<Unrewarded> {};

TEST_P(AdrewardEndingTest, AnAdThatEndsWithoutItsRewardEndsTheRunOnce) {
    const int how = GetParam().how;
    wrapper(true, true);
    crashnow();
    ASSERT_TRUE(tickuntil([&] { return buttoncontinue->activeSelf(); }, 120));
    if (how == 2) Ads::Instance->OnSDKToggled(false);
    if (how == 3) {
        engine::findSystem<engine::AdService>()->destroy(Ads::RewardedAd);
        ASSERT_TRUE(Ads::CanDisplayAd());
    }
    press(kContinueButton);
    tick();
    release();
    tick();
    if (how == 0) ads->finishShow(false);
    if (how == 1) ads->failShow("no creative");
    ASSERT_TRUE(tickuntil([&] { return !continuing(); }, 60));
    EXPECT_EQ(g.endgame, 1);
    EXPECT_TRUE(other->enabled());
    tick(13);
    EXPECT_TRUE(popend->activeSelf());
    EXPECT_EQ(runner->state, crashstate);
    EXPECT_FALSE(runner->udacontinue);
}

INSTANTIATE_TEST_SUITE_P(Endings, AdrewardEndingTest,
                         ::testing::Values(Unrewarded{"closed_early", 0},
                                           Unrewarded{"fails_to_open", 1},
                                           Unrewarded{"no_ad_at_the_press", 2},
                                           Unrewarded{"only_an_interstitial_at_the_press", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdrewardTest, GoneBeforeTheAdEndsTheRunEndsAndTheLateRewardChangesNothing) {
    wrapper(true, true);
    ASSERT_TRUE(crashandpress());
    adreward* a = continuing();
    ASSERT_NE(a, nullptr);
    engine::destroy(&a->gameObject());
    EXPECT_EQ(g.endgame, 1);
    EXPECT_TRUE(other->enabled());
    ads->finishShow(true);
    tick(60);
    EXPECT_EQ(runner->state, crashstate);
    EXPECT_FALSE(runner->udacontinue);
}

TEST_F(AdrewardTest, ARunnerGoneBeforeTheRewardIsLeftAlone) {
    wrapper(true, true);
    ASSERT_TRUE(crashandpress());
    engine::destroy(&runner->gameObject());
    ads->finishShow(true);
    ASSERT_TRUE(tickuntil([&] { return !continuing(); }, 60));
    EXPECT_TRUE(other->enabled());
    EXPECT_TRUE(log.errors.empty());
}

}  // namespace
}  // namespace runnertest
