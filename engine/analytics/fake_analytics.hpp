#pragma once
// Records every analytics call for tests; start() delivers its callback on the next tick.
#include <string>
#include <vector>

#include "engine/analytics/analytics_service.hpp"

namespace engine {

class MainThreadQueue;

class FakeAnalytics final : public AnalyticsService {
public:
    explicit FakeAnalytics(MainThreadQueue& queue) : queue_(queue) {}

    struct Call {
        std::string what;  // "start", "configure", "lifecycleStart", "lifecyclePause", "state",
                           // "action", "send"
        std::string name;  // environment id, state or action name
        ContextData context;
    };
    std::vector<Call> calls;
    /// When false, start() never calls back (an SDK that has not started yet).
    bool startsAtOnce = true;

    void start(std::function<void()> onStarted) override;
    void configure(const std::string& environmentId) override {
        calls.push_back({"configure", environmentId, {}});
    }
    void lifecycleStart(const ContextData& context) override {
        calls.push_back({"lifecycleStart", {}, context});
    }
    void lifecyclePause() override { calls.push_back({"lifecyclePause", {}, {}}); }
    void trackState(const std::string& s, const ContextData& c) override {
        calls.push_back({"state", s, c});
    }
    void trackAction(const std::string& a, const ContextData& c) override {
        calls.push_back({"action", a, c});
    }
    void sendQueuedHits() override { calls.push_back({"send", {}, {}}); }
    size_t queuedHits() const override { return 0; }

private:
    MainThreadQueue& queue_;
};

}  // namespace engine
