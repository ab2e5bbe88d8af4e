/*
 * Holds loads and shows open until a test completes them, then posts the outcome to the queue. A
 * filled load puts its id in the loaded set, and a show takes it out again and keeps the callbacks
 * until the show is finished or failed.
 */
#include "engine/ads/fake_ad_service.hpp"

#include <algorithm>

#include "engine/ads/sdk_callbacks.hpp"
#include "engine/core/log.hpp"

namespace engine {

void FakeAdService::initialize(std::function<void()> onComplete) {
    ++initializeCalls;
    onInitialized_ = std::move(onComplete);
}

void FakeAdService::completeInitialize() {
    queue_.post(std::move(onInitialized_));
    // A moved-from function has an unspecified state; clearing it makes a repeated call post
    // nothing.
    onInitialized_ = nullptr;
}

void FakeAdService::load(AdFormat format, const std::string& unitId, AdLoadCallback onLoaded) {
    loads.push_back({format, unitId});
    pending_.push_back({format, std::move(onLoaded)});
}

AdId FakeAdService::completeLoad(AdFormat format, bool filled, const std::string& error) {
    // New loads go to the back, so the first match is the oldest of that format.
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const Pending& p) { return p.format == format; });
    if (it == pending_.end()) {
        logError(LogModule::Ads,
                 "FakeAdService: completeLoad without a pending load of that format");
        return {};
    }
    // Taken out first because the erase destroys the entry that holds it.
    AdLoadCallback cb = std::move(it->callback);
    pending_.erase(it);
    AdId ad = filled ? AdId{nextId_++} : AdId{};
    if (filled) loaded_.insert(ad.value);
    queue_.post([cb = std::move(cb), ad, err = filled ? std::string() : error] {
        if (cb) cb(ad, err);
    });
    return ad;
}

void FakeAdService::show(AdId ad, AdShowCallbacks callbacks) {
    shown.push_back(ad);
    // A refused ad that was loaded stays in the set and can be shown later.
    if (!canShow(ad) || showing_) {
        queue_.post([cb = std::move(callbacks.onFailedToShow)] {
            if (cb) cb("The ad is not loaded");
        });
        return;
    }
    loaded_.erase(ad.value);
    showing_ = true;
    current_ = std::move(callbacks);
}

void FakeAdService::finishShow(bool rewarded) {
    if (!showing_) return;
    showing_ = false;
    // The queue runs in posting order, which puts the reward before the close.
    if (rewarded) queue_.post(std::move(current_.onReward));
    queue_.post(std::move(current_.onClosed));
    current_ = {};
}

void FakeAdService::failShow(const std::string& error) {
    if (!showing_) return;
    showing_ = false;
    queue_.post([cb = std::move(current_.onFailedToShow), error] {
        if (cb) cb(error);
    });
    current_ = {};
}

void FakeAdService::destroy(AdId ad) {
    destroyed.push_back(ad);
    loaded_.erase(ad.value);
}

}  // namespace engine
