/*
 * Drives the analytics service through a chain of callbacks: awake() prepares the identifying
 * values and registers for consent, consent leads to startSdk(), and the service's start callback
 * configures the id and calls onSdkStarted(). That last step sets Initialized, which the tracking,
 * pause and queue methods test before they use the service. The service is looked up at each use
 * and not kept as a pointer, so every method has to cope with finding none.
 */
#include "services/AnalyticsController.hpp"

#include <algorithm>
#include <cctype>

#include "engine/analytics/json_lines_analytics.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/webview/app_info.hpp"
#include "services/BasicBuildInfo.hpp"
#include "services/consent.hpp"
#include "services/instance_slot.hpp"

ENGINE_DEFINE_TYPE(AnalyticsController, "AnalyticsController") {
    t.field("appName", &AnalyticsController::appName)
        .field("gameTitle", &AnalyticsController::gameTitle)
        .field("gameCategory", &AnalyticsController::gameCategory)
        .field("brand", &AnalyticsController::brand)
        .field("region", &AnalyticsController::region)
        .field("sdkVersion", &AnalyticsController::sdkVersion)
        .field("BuildInfo", &AnalyticsController::BuildInfo);
}

namespace {

InstanceSlot<AnalyticsController>& instanceRef() {
    static InstanceSlot<AnalyticsController> instance;
    return instance;
}

std::string lower(std::string s) {
    // Taking the character as unsigned keeps std::tolower defined for bytes above 0x7F, which
    // could be negative as plain char.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

AnalyticsController* AnalyticsController::Instance() {
    return instanceRef().get();
}

void AnalyticsController::TrackLanguage(const std::string&) {}

std::string AnalyticsController::language() {
    return engine::Localization::currentLanguage();
}

void AnalyticsController::awake() {
    // An instance that fails to claim the slot stops here, before it connects to consent, so it
    // does not start the SDK.
    if (!instanceRef().claim(this)) return;

    (void)engine::Localization::currentLanguage();
    const engine::AppInfo app = engine::AppInfo::load();
    if (appName.empty()) appName = app.appName;
    if (gameTitle.empty()) gameTitle = app.title;
    if (gameCategory.empty()) gameCategory = app.category;
    // A missing or broken build asset still gives a version: with app version 1.2 and no build
    // data the result is "app|1.2::".
    const auto build = Holtane::BasicBuildInfo::load(BuildInfo).value_or(Holtane::BasicBuildInfo{});
    version = lower("app|" + app.version + ":" + build.BuildNumber() + ":" + build.BuildDate());
    AppName = "app|" + appName + "|" + Platform();
    // Must be set before the consent hook below, because startSdk() copies it and can run at once
    // when the agreement is already accepted.
    appId_ = engine::AnalyticsSettings::load().environmentId;

    // Until the agreement is accepted the SDK is not even started.
    consent_ = consent::whenAccepted([this] { startSdk(); });
}

void AnalyticsController::startSdk() {
    if (sdkStarting_) return;
    engine::AnalyticsService* sdk = engine::findSystem<engine::AnalyticsService>();
    if (!sdk) {
        engine::logWarning("AnalyticsController: no analytics service; nothing is reported");
        return;
    }
    // Set only once a service was found and not cleared afterwards: a second call does nothing,
    // while a call that found no service leaves a later one free to try.
    sdkStarting_ = true;
    // The id is copied and the controller held through a Ref, because the callback may run after
    // this object is gone. The service is then still configured, but onSdkStarted() is skipped.
    sdk->start([self = engine::Ref<AnalyticsController>(this), id = appId_] {
        if (engine::AnalyticsService* s = engine::findSystem<engine::AnalyticsService>()) s->configure(id);
        if (AnalyticsController* c = self.get()) c->onSdkStarted();
    });
}

void AnalyticsController::onSdkStarted() {
    engine::AnalyticsService* sdk = engine::findSystem<engine::AnalyticsService>();
    // A repeated callback stops here, so the lifecycle is not started twice.
    if (!sdk || Initialized) return;
    sdk->lifecycleStart(LifecycleContextData());
    // Has to come before SendQueuedHits(), which returns at once while this is false.
    Initialized = true;
    SendQueuedHits();
}

engine::ContextData AnalyticsController::standardValues() const {
    return {{"appname", appName},   {"gametitle", gameTitle}, {"gamecategory", gameCategory},
            {"brand", brand},       {"version", version},     {"language", language()},
            {"region", region},     {"sdkversion", sdkVersion}};
}

engine::ContextData AnalyticsController::LifecycleContextData() const {
    engine::ContextData data{{"launch.data", "added"}};
    for (auto& kv : standardValues())
        data.push_back(std::move(kv));
    return data;
}

namespace {

// The standard values follow the caller's; a key given twice keeps the standard value.
engine::ContextData withStandard(engine::ContextData data, const engine::ContextData& standard) {
    // Matching keys are overwritten in place and the others appended: data of {level, brand} keeps
    // that order, takes the standard brand, and gains the seven remaining standard values after
    // it.
    for (const auto& kv : standard) {
        auto it = std::find_if(data.begin(), data.end(),
                               [&kv](const auto& e) { return e.first == kv.first; });
        if (it != data.end())
            it->second = kv.second;
        else
            data.push_back(kv);
    }
    return data;
}

}  // namespace

void AnalyticsController::TrackState(const std::string& state, engine::ContextData data) {
    engine::AnalyticsService* sdk = engine::findSystem<engine::AnalyticsService>();
    if (!Initialized || !sdk) return;
    // The standard values are built for each hit, so a changed language shows in the next one.
    sdk->trackState(state, withStandard(std::move(data), standardValues()));
}

void AnalyticsController::TrackAction(const std::string& action, engine::ContextData data) {
    engine::AnalyticsService* sdk = engine::findSystem<engine::AnalyticsService>();
    if (!Initialized || !sdk) return;
    sdk->trackAction(action, withStandard(std::move(data), standardValues()));
}

void AnalyticsController::SendQueuedHits() {
    if (!Initialized) return;
    if (engine::AnalyticsService* sdk = engine::findSystem<engine::AnalyticsService>()) sdk->sendQueuedHits();
}

void AnalyticsController::QueueSizeCallback(size_t size) {
    engine::logInfo("AnalyticsController: " + std::to_string(size) + " hits queued");
}

void AnalyticsController::onEnable() {
    // Does nothing when the object is first enabled before the SDK has started; onSdkStarted()
    // sends the queue in that case.
    SendQueuedHits();
}

void AnalyticsController::onDisable() {
    if (!Initialized) return;
    if (engine::AnalyticsService* sdk = engine::findSystem<engine::AnalyticsService>()) sdk->lifecyclePause();
    SendQueuedHits();
}

void AnalyticsController::onDestroy() {
    // The consent callback captures a raw this, so it must be cut off before the object goes away.
    consent_.disconnect();
}

void AnalyticsController::onApplicationPause(bool paused) {
    engine::AnalyticsService* sdk = engine::findSystem<engine::AnalyticsService>();
    if (!Initialized || !sdk) return;
    if (paused)
        sdk->lifecyclePause();
    else
        sdk->lifecycleStart(LifecycleContextData());  // fresh: the language may have changed
    SendQueuedHits();
}
