#pragma once
// The analytics SDK as the game's analytics controller sees it: lifecycle hits (start, pause)
// and state and action hits, each with context data, queued until sendQueuedHits(). Hits are
// written as JSON lines to a file in the data folder and never sent anywhere (JsonLinesAnalytics);
// FakeAnalytics records calls for tests. Callbacks arrive on the main tick.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/system.hpp"

namespace engine {

/// Context values in the order they were given.
using ContextData = std::vector<std::pair<std::string, std::string>>;

/// An engine system: the app adds one implementation and game code finds it as
/// findSystem<AnalyticsService>().
class AnalyticsService : public System {
public:
    using SystemInterface = AnalyticsService;
    AnalyticsService() = default;
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    /// Starts the SDK; onStarted follows on a later tick.
    virtual void start(std::function<void()> onStarted) = 0;
    /// Sets the environment the hits belong to; hits wait in the queue until one is set.
    virtual void configure(const std::string& environmentId) = 0;
    /// Starts (or resumes) the lifecycle session with its context; ignored while one runs.
    virtual void lifecycleStart(const ContextData& context) = 0;
    /// Pauses the lifecycle session; ignored when none runs.
    virtual void lifecyclePause() = 0;
    virtual void trackState(const std::string& state, const ContextData& context) = 0;
    virtual void trackAction(const std::string& action, const ContextData& context) = 0;
    /// Writes out every queued hit (once configured).
    virtual void sendQueuedHits() = 0;
    virtual size_t queuedHits() const = 0;
};

}  // namespace engine
