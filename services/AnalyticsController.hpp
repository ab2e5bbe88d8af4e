#pragma once
// Reports app launches, pauses and resumes to the analytics SDK (engine::AnalyticsService), one
// persistent instance per process, in the boot scene.
//
// Consent first: nothing reaches the SDK until the usage agreement is accepted (consent.hpp).
// At acceptance, or at creation when it was accepted before, the SDK is started; its start
// callback configures the production environment, starts the lifecycle with the nine context
// values and marks the controller Initialized. Pauses and resumes of the app are reported only
// once Initialized; state and action hits before then are dropped.
#include <string>

#include "engine/analytics/analytics_service.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"

class AnalyticsController : public engine::Behaviour {
    ENGINE_TYPE(AnalyticsController, engine::Behaviour)

    /// Sent with every hit; empty in the scene: the app settings' name, title and category.
    std::string appName;
    std::string gameTitle;
    std::string gameCategory;
    std::string brand = "quenlow";
    std::string region = "emea";
    /// Built at start-up: "app|<app version>:<build number>:<build date>", lower case.
    std::string version;
    std::string sdkVersion = "1.0.1";
    /// Resource key of the build-information asset.
    std::string BuildInfo = "settings/buildinfo";
    /// "app|<appName>|android"; nothing else reads it.
    std::string AppName;
    /// The SDK has started and lifecycle tracking is on.
    bool Initialized = false;

    /// The live instance; null when none.
    static AnalyticsController* Instance();

    /// Called by the language screen; reports nothing.
    static void TrackLanguage(const std::string& key);
    /// State and action hits with the standard values added after `data`; dropped before
    /// Initialized.
    void TrackState(const std::string& state, engine::ContextData data = {});
    void TrackAction(const std::string& action, engine::ContextData data = {});
    /// Asks the SDK to send its queued hits; only when Initialized.
    void SendQueuedHits();

    /// The production environment id (settings/analytics.json; no other can be configured).
    const std::string& AppID() const { return appId_; }
    bool isDebug() const { return false; }
    static const char* Platform() { return "android"; }
    /// The current language code.
    static std::string language();
    /// "launch.data" = "added", then the standard values, in order.
    engine::ContextData LifecycleContextData() const;
    /// Logs the number of queued hits (for an SDK that reports it).
    void QueueSizeCallback(size_t size);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

private:
    engine::ContextData standardValues() const;
    /// Starts the SDK once; the callback reaches this controller only while it lives.
    void startSdk();
    void onSdkStarted();

    std::string appId_;
    bool sdkStarting_ = false;
    engine::Connection consent_;
};
