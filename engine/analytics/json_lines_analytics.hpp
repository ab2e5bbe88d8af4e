#pragma once
// Analytics stand-in that keeps hits on this machine: each flushed hit is one JSON line
//   {"environment":"…","seq":1,"time":4.25,"type":"lifecycleStart","name":"","context":{…}}
// appended to a file in the data folder ("time": seconds of real game time since start-up, so
// replayed runs write the same lines). The environment id comes from settings/analytics.json
// or the GAME_ANALYTICS_ENVIRONMENT_ID variable; only a production id is accepted (see
// isProductionEnvironmentId), so no build can report into a staging or development property.
#include <string>
#include <string_view>
#include <vector>

#include "engine/analytics/analytics_service.hpp"

namespace engine {

class MainThreadQueue;

struct AnalyticsSettings {
    static constexpr const char* kEnvOverride = "GAME_ANALYTICS_ENVIRONMENT_ID";
    std::string environmentId = "000000000000/000000000000/launch-000000000000";
    std::string file = "analytics.jsonl";

    /// Reads "settings/analytics" (defaults above when missing or broken, logged), then the
    /// environment override. A file name that would leave the data folder keeps the default; an
    /// id that is not a production id is refused (logged) and the previous value kept.
    static AnalyticsSettings load();
    /// True for "<12 lower-case hex>/<12 hex>/launch-<12 hex>" with nothing after it (staging
    /// and development ids carry a suffix).
    static bool isProductionEnvironmentId(std::string_view id);
};

class JsonLinesAnalytics final : public AnalyticsService {
public:
    JsonLinesAnalytics(MainThreadQueue& queue, std::string fileName);

    void start(std::function<void()> onStarted) override;
    void configure(const std::string& environmentId) override;
    void lifecycleStart(const ContextData& context) override;
    void lifecyclePause() override;
    void trackState(const std::string& state, const ContextData& context) override;
    void trackAction(const std::string& action, const ContextData& context) override;
    void sendQueuedHits() override;
    size_t queuedHits() const override { return queue_.size(); }
    bool lifecycleRunning() const { return running_; }

private:
    void enqueue(const char* type, const std::string& name, const ContextData& context);

    MainThreadQueue& callbacks_;
    std::string file_;
    std::string environment_;
    std::vector<std::string> queue_;
    int seq_ = 0;
    bool running_ = false;
};

}  // namespace engine
