#pragma once
// The ads wrapper over a scripted SDK: a headless engine with routines and the SDK callback
// queue, a temporary resource root with an ads settings asset (units for this platform), and
// the wrapper on an object of its own. `ads` is the scripted FakeAdService; `late` is a service
// of the test that delivers the show's events in whatever order the test calls them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/fake_ad_service.hpp"
#include "engine/ads/sdk_callbacks.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/resources.hpp"
#include "engine/testing/engine_fixture.hpp"
#include "engine/testing/log_capture.hpp"
#include "services/Ads.hpp"
#include "services/AdsConsent.hpp"
#include "services/services_types.hpp"

namespace adstest {

namespace fs = std::filesystem;
using Holtane::Ads;

/// An SDK whose shows end only by the test's calls, in any order.
class ManualAds final : public engine::AdService {
public:
    explicit ManualAds(engine::MainThreadQueue& q) : queue(q) {}
    engine::MainThreadQueue& queue;
    std::function<void()> onInit;
    engine::AdLoadCallback pendingLoad;
    engine::AdShowCallbacks show_;
    bool showing = false;
    uint32_t next = 1, loaded = 0;

    void setRequestConfiguration(const engine::AdRequestConfiguration&) override {}
    engine::AdRequestConfiguration requestConfiguration() const override { return {}; }
    void initialize(std::function<void()> cb) override { queue.post(std::move(cb)); }
    void load(engine::AdFormat f, const std::string&, engine::AdLoadCallback cb) override {
        if (f != engine::AdFormat::Rewarded) return;  // interstitials never come
        loaded = next++;
        queue.post([cb = std::move(cb), ad = engine::AdId{loaded}] { cb(ad, {}); });
    }
    bool canShow(engine::AdId ad) const override { return ad.value == loaded && !showing; }
    void show(engine::AdId, engine::AdShowCallbacks cb) override {
        show_ = std::move(cb);
        showing = true;
    }
    void destroy(engine::AdId ad) override {
        if (ad.value == loaded) loaded = 0;
        showing = false;
    }
    bool isShowing() const override { return showing; }
    void close() {
        showing = false;
        loaded = 0;
        queue.post(show_.onClosed);
    }
    void reward() { queue.post(show_.onReward); }
};

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerServicesTypes();
        engine::setLogToStderr(false);
        Ads::ResetStatics();
        Holtane::SetAdsConsent([] { return true; });  // the agreement is its own test
        engine::AudioListener::setPaused(false);
        root = fs::temp_directory_path() / ("ads_test_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "settings");
        writesettings("Linux");
        engine::Resources::setRoot(root);
    }
    void TearDown() override {
        core.engine.reset();
        Ads::ResetStatics();
        Holtane::SetAdsConsent({});
        engine::AudioListener::setPaused(false);
        engine::setLogToStderr(true);
        fs::remove_all(root);
    }
    void writesettings(const std::string& platform) {
        std::ofstream(root / "settings" / "ads.json")
            << R"({"platforms": [{"name": "x", "runtimePlatform": ")" << platform
            << R"(", "adUnitId": "unit-r", "adUnitIdInterstitial": "unit-i"}]})";
    }
    /// The wrapper on a new object (its creation initialises the SDK).
    Ads* makewrapper(const std::string& name = "Ads") {
        engine::GameObject* o = engine::GameObject::create(name);
        return o->addComponent<Ads>();
    }
    /// The wrapper with the SDK initialised and both first loads answered.
    Ads* ready(bool rewarded = true, bool interstitial = true) {
        Ads* w = makewrapper();
        ads.completeInitialize();
        tick();
        if (ads.pendingLoads() >= 2) {
            ads.completeLoad(engine::AdFormat::Rewarded, rewarded);
            ads.completeLoad(engine::AdFormat::Interstitial, interstitial);
        }
        tick();
        return w;
    }
    void tick(int n = 1) { core.tick(n); }
    /// Every way a show ended, in order ("closed:1" rewarded, "closed:0" not).
    std::vector<std::string> ended;
    std::function<void(bool)> recorder() {
        return [this](bool r) { ended.push_back(r ? "closed:1" : "closed:0"); };
    }

    fs::path root;
    engine::testkit::CoreEngine core;
    engine::testkit::LogCapture log;
    engine::MainThreadQueue& queue = engine::sdkCallbacks(*core.engine).queue();
    engine::FakeAdService& ads = core.engine->addSystem<engine::FakeAdService>(queue);
};

}  // namespace adstest
