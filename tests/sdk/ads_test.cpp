/*
 * Checks how ad results travel from an ad service to the game. Services post their callbacks to a
 * MainThreadQueue, and engine.tick() delivers them, so tests make a request, see that nothing has
 * arrived, tick, and then look at the result. The fake service finishes loads and shows when the
 * test tells it to, while the simulated one runs on timers and draws an overlay that takes the
 * pointer. The last test covers reading the settings from text.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ad_overlay.hpp"
#include "engine/ads/ads_settings.hpp"
#include "engine/ads/ads_types.hpp"
#include "engine/ads/fake_ad_service.hpp"
#include "engine/ads/sdk_callbacks.hpp"
#include "engine/ads/simulated_ad_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/resources.hpp"
#include "engine/text/rich_text_label.hpp"

namespace {

using namespace engine;

// Everything one show reported, in order.
struct Events {
    std::vector<std::string> seen;
    // The callbacks hold a pointer to this object, so it must stay in place and outlive the show
    // it records.
    AdShowCallbacks callbacks() {
        return {[this] { seen.push_back("reward"); }, [this] { seen.push_back("closed"); },
                [this](const std::string& e) { seen.push_back("failed: " + e); }};
    }
};

TEST(MainThreadQueue_Delivery, RunsOnlyOnDrainAndDefersWhatIsPostedMeanwhile) {
    MainThreadQueue q;
    std::vector<int> order;
    std::thread sdkThread([&] {
        for (int i = 0; i < 100; ++i)
            q.post([&order, i] { order.push_back(i); });
    });
    // Joining first proves that posting alone runs nothing, and makes it valid to read the list
    // from this thread.
    sdkThread.join();
    EXPECT_TRUE(order.empty());
    // The outer callback runs in the coming drain, but the one it posts waits for the next: 100 +
    // 1 callbacks now, then 1. A callback that keeps posting therefore can't hold a drain forever.
    q.post([&] { q.post([&] { order.push_back(-1); }); });
    EXPECT_EQ(q.drain(), 101);
    ASSERT_EQ(order.size(), 100u);
    EXPECT_EQ(order[99], 99);
    EXPECT_EQ(q.drain(), 1);
    EXPECT_EQ(order.back(), -1);
}

class FakeAdsTest : public ::testing::Test {
protected:
    Engine engine;
    // Members initialise in the order declared: the engine must exist before its queue is fetched,
    // and the queue before the service that takes it.
    MainThreadQueue& queue = sdkCallbacks(engine).queue();
    FakeAdService& ads = engine.addSystem<FakeAdService>(queue);
};

TEST_F(FakeAdsTest, FakeAds_ScriptedFlowsReportOnTheNextTick) {
    struct Case {
        const char* name;
        bool filled;
        int outcome;  // 0 reward + close, 1 close early, 2 fails to open
        std::vector<std::string> expected;
    };
    // The unfilled case also goes through finishShow(true) below, yet must report only the
    // failure, since no show ever began.
    const Case cases[] = {
        {"watched", true, 0, {"reward", "closed"}},
        {"closed early", true, 1, {"closed"}},
        {"fails to open", true, 2, {"failed: blank creative"}},
        {"no fill", false, 0, {"failed: The ad is not loaded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdId loaded;
        // Success gives an empty error, so a start value that is neither empty nor a real message
        // shows whether the callback has run.
        std::string loadError = "unset";
        ads.load(AdFormat::Rewarded, "unit-r", [&](AdId ad, const std::string& e) {
            loaded = ad;
            loadError = e;
        });
        ads.completeLoad(AdFormat::Rewarded, c.filled);
        EXPECT_EQ(loadError, "unset");  // not before the tick
        engine.tick();
        EXPECT_EQ(static_cast<bool>(loaded), c.filled);
        EXPECT_EQ(loadError.empty(), c.filled);
        EXPECT_EQ(ads.canShow(loaded), c.filled);

        Events ev;
        ads.show(loaded, ev.callbacks());
        if (c.outcome == 0) ads.finishShow(true);
        if (c.outcome == 1) ads.finishShow(false);
        if (c.outcome == 2) ads.failShow("blank creative");
        // Neither show() nor the scripted ending calls back directly; both wait for the tick.
        EXPECT_TRUE(ev.seen.empty());
        engine.tick();
        EXPECT_EQ(ev.seen, c.expected);
        // An ad id is good for one show, even if the ad failed to open.
        EXPECT_FALSE(ads.canShow(loaded));
        EXPECT_FALSE(ads.isShowing());
    }
    // One entry for each case: requests that end without an ad are recorded too.
    EXPECT_EQ(ads.loads.size(), 4u);
}

TEST_F(FakeAdsTest, FakeAds_RecordsConfigurationInitialiseAndDestroy) {
    bool initialised = false;
    ads.setRequestConfiguration({true, true});
    ads.initialize([&] { initialised = true; });
    ads.completeInitialize();
    engine.tick();
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(ads.requestConfiguration().childDirected);
    // A load without a callback is allowed. The id comes straight from completeLoad(), so no tick
    // is needed before destroying the ad.
    ads.load(AdFormat::Interstitial, "unit-i", nullptr);
    AdId id = ads.completeLoad(AdFormat::Interstitial);
    ads.destroy(id);
    EXPECT_FALSE(ads.canShow(id));
    EXPECT_EQ(ads.destroyed, std::vector<AdId>{id});
    // The service is found by its base type, so code that asks for AdService needn't know which
    // one is installed.
    EXPECT_EQ(findSystem<AdService>(), &ads);
}

class SimulatedAdsTest : public ::testing::Test {
protected:
    // Times that are whole numbers of ticks: 30 to initialise, 60 to load and 120 to earn the
    // reward. Every load is filled, and an auto-close time of 0 leaves the ad open until it is
    // closed by hand.
    static SimulatedAdSettings timings() {
        SimulatedAdSettings s;
        s.initializeSeconds = 0.5;
        s.loadSeconds = 1.0;
        s.fillRate = 1.0;
        s.showSeconds = 2.0;
        s.autoCloseSeconds = 0;
        return s;
    }
    // Kept apart from the fixture's construction so that a test can change the settings, or add
    // render and input systems, beforehand. The queue and sim pointers are null until this has
    // run.
    void make(SimulatedAdSettings s) {
        registerAdsTypes();
        queue = &sdkCallbacks(engine).queue();
        sim = &engine.addSystem<SimulatedAdService>(*queue, s);
    }
    // Ticks until the predicate holds; returns the ticks taken (or -1 after `limit`).
    template <class F>
    int ticksUntil(F done, int limit = 2000) {
        // The predicate is tested after each tick, so the smallest result is 1. A timeout gives
        // -1, which fails the exact tick counts the tests compare with.
        for (int i = 1; i <= limit; ++i) {
            engine.tick();
            if (done()) return i;
        }
        return -1;
    }
    // Brings the service to the point where a show can start, checking both delays on the way.
    // When the load isn't filled the returned id is empty, because the callback still arrives with
    // an error.
    AdId initialiseAndLoad(AdFormat format) {
        bool ready = false;
        sim->initialize([&] { ready = true; });
        EXPECT_EQ(ticksUntil([&] { return ready; }),
                  31);  // 30 ticks of 1/60 s, delivered on the next
        AdId ad;
        std::string error = "pending";
        sim->load(format, "sim-unit", [&](AdId a, const std::string& e) {
            ad = a;
            error = e;
        });
        // One second is 60 ticks, plus one for delivery. The wait is for any change from
        // "pending", so success with its empty error ends it as well as a failure.
        EXPECT_EQ(ticksUntil([&] { return error != "pending"; }), 61);
        return ad;
    }
    Engine engine;
    MainThreadQueue* queue = nullptr;
    SimulatedAdService* sim = nullptr;
};

TEST_F(SimulatedAdsTest, SimulatedAds_RewardedWatchedToTheEndThenClosed) {
    make(timings());
    AdId ad = initialiseAndLoad(AdFormat::Rewarded);
    ASSERT_TRUE(sim->canShow(ad));
    Events ev;
    sim->show(ad, ev.callbacks());
    EXPECT_TRUE(sim->isShowing());
    EXPECT_NE(engine.find("__adoverlay"), nullptr);
    engine.time().setTimeScale(0);  // the game pauses; the ad keeps running
    // Two seconds are 120 ticks, plus one for delivery, although the time scale is zero.
    EXPECT_EQ(ticksUntil([&] { return !ev.seen.empty(); }), 121);
    EXPECT_EQ(ev.seen, std::vector<std::string>{"reward"});
    EXPECT_TRUE(sim->overlay().rewardGranted);
    // Points are fractions of the screen with y going up, so (0.9, 0.9) is near the top right. The
    // result tells whether the press hit the close button.
    EXPECT_FALSE(sim->pointerDown({0.5f, 0.5f}));  // not the close button
    EXPECT_TRUE(sim->pointerDown({0.9f, 0.9f}));
    engine.tick();
    EXPECT_EQ(ev.seen, (std::vector<std::string>{"reward", "closed"}));
    EXPECT_FALSE(sim->isShowing());
    EXPECT_FALSE(sim->canShow(ad));
    EXPECT_EQ(engine.find("__adoverlay"), nullptr);
}

TEST_F(SimulatedAdsTest, SimulatedAds_OverlayShowsItsCaptionAndAnXOnTheCloseMark) {
    Resources::setRoot(TEST_RESOURCES_DIR);  // the label font
    RenderConfig cfg;
    cfg.width = 320;
    cfg.height = 180;
    auto& rs = engine.addSystem<RenderSystem>(cfg);
    ASSERT_TRUE(rs.ok());
    GameObject* cam = GameObject::create("camera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = 1.6f;
    make(timings());
    AdId ad = initialiseAndLoad(AdFormat::Rewarded);
    Events ev;
    sim->show(ad, ev.callbacks());
    engine.tick();
    GameObject* cover = engine.find("__adoverlay");
    ASSERT_NE(cover, nullptr);
    Transform* caption = cover->transform().find("caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->gameObject().getComponent<RichTextLabel>()->text,
              cover->getComponent<AdOverlay>()->caption());
    rs.renderFrame(engine);
    // The X's crossing at the mark's centre is white, its corner keeps the mark's red.
    const Rect mark = SimulatedAdService::closeButtonArea();
    const Pixel centre = rs.readPixel(static_cast<int>((mark.x + mark.width / 2) * cfg.width),
                                      static_cast<int>((mark.y + mark.height / 2) * cfg.height));
    EXPECT_GT(centre.r, 230);
    EXPECT_GT(centre.g, 230);
    // An inset of 0.01 is about 3 pixels across and 2 up: inside the mark, but clear of the
    // strokes of the X.
    const Pixel corner = rs.readPixel(static_cast<int>((mark.x + 0.01f) * cfg.width),
                                      static_cast<int>((mark.y + 0.01f) * cfg.height));
    EXPECT_GT(corner.r, 150);
    EXPECT_LT(corner.g, 100);
    // Dark letters on the yellow panel's middle row.
    int ink = 0;
    // Scans the middle half of row 90, from x = 80 to 239. Yellow has a high red value, so a low
    // one marks a letter.
    for (int x = cfg.width / 4; x < cfg.width * 3 / 4; ++x)
        if (rs.readPixel(x, cfg.height / 2).r < 100) ++ink;
    EXPECT_GT(ink, 5);
    sim->pressClose();
    engine.tick();
    EXPECT_EQ(engine.find("caption"), nullptr);  // it went with the cover
}

TEST_F(SimulatedAdsTest, SimulatedAds_ClosedEarlyGivesNoReward) {
    make(timings());
    AdId ad = initialiseAndLoad(AdFormat::Rewarded);
    Events ev;
    sim->show(ad, ev.callbacks());
    // 60 ticks use one of the ad's two seconds, which leaves the "1 s" in the caption.
    engine.runTicks(60);
    auto* overlay = engine.find("__adoverlay")->getComponent<AdOverlay>();
    EXPECT_EQ(overlay->caption(), "Ad: 1 s");
    sim->pressClose();
    // 200 more ticks go well past the two-second mark, so a reward still pending after the early
    // close would show up here.
    engine.runTicks(200);
    EXPECT_EQ(ev.seen, std::vector<std::string>{"closed"});
}

TEST_F(SimulatedAdsTest, SimulatedAds_AutoCloseEndsAnUnattendedInterstitial) {
    SimulatedAdSettings s = timings();
    s.autoCloseSeconds = 1.0;
    make(s);
    AdId ad = initialiseAndLoad(AdFormat::Interstitial);
    Events ev;
    sim->show(ad, ev.callbacks());
    // The auto-close time starts when the ad has run its length: 120 + 60 ticks, plus one for
    // delivery.
    EXPECT_EQ(ticksUntil([&] { return !ev.seen.empty(); }), 181);
    EXPECT_EQ(ev.seen, std::vector<std::string>{"closed"});  // interstitials never reward
}

TEST_F(SimulatedAdsTest, SimulatedAds_FailuresArriveAsCallbacks) {
    SimulatedAdSettings s = timings();
    s.fillRate = 0;
    make(s);
    std::string error;
    // Loading before initialising is reported through the callback on the next tick, without the
    // usual load delay.
    sim->load(AdFormat::Rewarded, "u", [&](AdId, const std::string& e) { error = e; });
    engine.tick();
    EXPECT_EQ(error, "The ads SDK is not initialised");
    // With a fill rate of 0 the load still takes its full time, then ends with an error and an
    // empty id.
    AdId none = initialiseAndLoad(AdFormat::Rewarded);
    EXPECT_FALSE(none);
    Events ev;
    sim->show(none, ev.callbacks());
    engine.tick();
    EXPECT_EQ(ev.seen, std::vector<std::string>{"failed: The ad is not loaded"});
    EXPECT_FALSE(sim->isShowing());
}

TEST_F(SimulatedAdsTest, SimulatedAds_SettingsDecideLoadFailures) {
    SimulatedAdSettings s = timings();
    // The fill rate stays at 1 here, so the failure can only come from failRate, and it wins over
    // a certain fill.
    s.failRate = 1;
    make(s);
    bool ready = false;
    sim->initialize([&] { ready = true; });
    ticksUntil([&] { return ready; });
    std::string error;
    sim->load(AdFormat::Rewarded, "u", [&](AdId, const std::string& e) { error = e; });
    ticksUntil([&] { return !error.empty(); });
    EXPECT_EQ(error, "Network error while loading ad unit u");
}

TEST_F(SimulatedAdsTest, SimulatedAds_SettingsDecideShowFailures) {
    SimulatedAdSettings s = timings();
    // Loading is unaffected and yields a valid id; the failure appears only when the ad is shown.
    s.showFailRate = 1;
    make(s);
    AdId ad = initialiseAndLoad(AdFormat::Rewarded);
    ASSERT_TRUE(ad);
    Events ev;
    sim->show(ad, ev.callbacks());
    engine.tick();
    EXPECT_EQ(ev.seen, std::vector<std::string>{"failed: The ad could not be opened"});
}

TEST_F(SimulatedAdsTest, SimulatedAds_APressOnTheOverlaysCloseButtonEndsTheShow) {
    engine.addSystem<InputSystem>();
    make(timings());
    // The size turns window pixels into screen fractions: (480, 270) becomes the centre, and (864,
    // 54) with y flipped becomes (0.9, 0.9), on the close button.
    Screen::setSize(960, 540);
    AdId ad = initialiseAndLoad(AdFormat::Rewarded);
    Events ev;
    sim->show(ad, ev.callbacks());
    auto* input = engine.system<InputSystem>();
    input->queuePointerDown({480, 270});  // the middle of the ad: nothing
    engine.tick();
    // The pointer has to come up first, so that the next down counts as a new press.
    input->queuePointerUp();
    engine.tick();
    EXPECT_TRUE(sim->isShowing());
    input->queuePointerDown({0.9f * 960, 0.1f * 540});  // window pixels, y down: top right
    // Two ticks leave room for the press to be handled and the "closed" callback to be delivered
    // after it.
    engine.runTicks(2);
    EXPECT_FALSE(sim->isShowing());
    EXPECT_EQ(ev.seen, std::vector<std::string>{"closed"});
}

TEST_F(SimulatedAdsTest, SimulatedAds_TheOverlayHoldsThePointerAwayFromTheGameUnderIt) {
    auto* input = &engine.addSystem<InputSystem>();
    make(timings());
    Screen::setSize(960, 540);
    AdId ad = initialiseAndLoad(AdFormat::Rewarded);
    Events ev;
    sim->show(ad, ev.callbacks());
    input->queuePointerDown({480, 270});
    engine.tick();
    // state() holds the raw pointer, while the input system's own queries are what the game sees.
    // Only the second is held back by the overlay.
    EXPECT_TRUE(input->state().pointerPressed());  // it happened
    EXPECT_FALSE(input->pointerPressed());         // but the game never sees it
    EXPECT_EQ(input->touchCount(), 0);
    input->queuePointerUp();
    engine.tick();
    EXPECT_FALSE(input->pointerReleased());
    input->queuePointerDown({0.9f * 960, 0.1f * 540});  // the close button
    engine.tick();
    EXPECT_FALSE(sim->isShowing());
    EXPECT_FALSE(input->pointerHeld());  // the closing press stays the overlay's
    input->queuePointerUp();
    engine.tick();
    // The ad is gone by now, but this release belongs to the press that closed it. Passing it on
    // would give the game a release without a press.
    EXPECT_FALSE(input->pointerReleased());
    engine.tick();
    input->queuePointerDown({480, 270});
    engine.tick();
    EXPECT_TRUE(input->pointerPressed());  // the game has the pointer back
}

TEST_F(SimulatedAdsTest, SimulatedAds_FillRateIsSeededAndRoughlyHeld) {
    SimulatedAdSettings s = timings();
    s.fillRate = 0.5;
    // No load delay, so all 200 requests can finish within the two ticks run below.
    s.loadSeconds = 0;
    make(s);
    bool ready = false;
    sim->initialize([&] { ready = true; });
    ticksUntil([&] { return ready; });
    int filled = 0, done = 0;
    for (int i = 0; i < 200; ++i)
        sim->load(AdFormat::Interstitial, "u", [&](AdId a, const std::string&) {
            // A valid id adds 1 and an empty one adds 0, while done counts both.
            filled += static_cast<bool>(a);
            ++done;
        });
    engine.runTicks(2);
    EXPECT_EQ(done, 200);
    // At 0.5, about 100 of 200 should fill, with a standard deviation near 7, so 70 to 130 is a
    // margin of over four deviations.
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
}

TEST(AdsSettings_Asset, ShippedAssetParsesAndBrokenTextGivesDefaults) {
    Resources::setRoot(std::string(TEST_FIXTURES_DIR) + "/../content");
    // Checks only that the shipped values are present and usable, so editing the asset's ad units
    // or rates doesn't break the test.
    AdsSettings shipped = AdsSettings::load();
    ASSERT_FALSE(shipped.platforms.empty());
    EXPECT_FALSE(shipped.platforms[0].adUnitId.empty());
    EXPECT_GT(shipped.simulation.fillRate, 0);

    // Text cut off in the middle gives complete defaults instead of an error the caller must
    // handle.
    AdsSettings broken = AdsSettings::parse("{ \"simulation\": ", "test");
    EXPECT_TRUE(broken.platforms.empty());
    EXPECT_EQ(broken.simulation.loadSeconds, SimulatedAdSettings{}.loadSeconds);
    // Bad fields are handled one by one: a rate of 7 is clamped to 1, while a word in place of a
    // number falls back to that field's default.
    AdsSettings clamped =
        AdsSettings::parse(R"({"simulation": {"fillRate": 7, "loadSeconds": "soon"}})", "test");
    EXPECT_EQ(clamped.simulation.fillRate, 1.0);
    EXPECT_EQ(clamped.simulation.loadSeconds, SimulatedAdSettings{}.loadSeconds);
}

}  // namespace
