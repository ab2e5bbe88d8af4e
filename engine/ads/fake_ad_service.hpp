#pragma once
// Scripted ad SDK for tests: records every call and finishes loads and shows only when the test
// says so. Callbacks go through the queue like the real ones.
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/ads/ad_service.hpp"

namespace engine {

class MainThreadQueue;

class FakeAdService final : public AdService {
public:
    explicit FakeAdService(MainThreadQueue& queue) : queue_(queue) {}

    struct LoadRequest {
        AdFormat format;
        std::string unitId;
    };

    // Recorded calls.
    int initializeCalls = 0;
    std::vector<LoadRequest> loads;
    std::vector<AdId> shown;
    std::vector<AdId> destroyed;

    /// Delivers the initialisation callback.
    void completeInitialize();
    /// Finishes the oldest pending load of the format; returns the new ad (none when not filled).
    /// False-filled loads report `error`. Logs and returns none when nothing is pending.
    AdId completeLoad(AdFormat format, bool filled = true, const std::string& error = "No fill");
    /// Ends the current show: the reward first when asked, then the close.
    void finishShow(bool rewarded);
    /// The current show fails to open (onFailedToShow) instead of closing.
    void failShow(const std::string& error);
    /// Loads waiting for completeLoad.
    size_t pendingLoads() const { return pending_.size(); }

    void setRequestConfiguration(const AdRequestConfiguration& config) override {
        config_ = config;
    }
    AdRequestConfiguration requestConfiguration() const override { return config_; }
    void initialize(std::function<void()> onComplete) override;
    void load(AdFormat format, const std::string& unitId, AdLoadCallback onLoaded) override;
    bool canShow(AdId ad) const override { return loaded_.count(ad.value) > 0; }
    void show(AdId ad, AdShowCallbacks callbacks) override;
    void destroy(AdId ad) override;
    bool isShowing() const override { return showing_; }

private:
    struct Pending {
        AdFormat format;
        AdLoadCallback callback;
    };
    MainThreadQueue& queue_;
    AdRequestConfiguration config_;
    std::function<void()> onInitialized_;
    std::deque<Pending> pending_;
    std::set<uint32_t> loaded_;
    uint32_t nextId_ = 1;
    bool showing_ = false;
    AdShowCallbacks current_;
};

}  // namespace engine
