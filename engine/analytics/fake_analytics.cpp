/*
 * Records the start call before deciding whether to post its callback.
 */
#include "engine/analytics/fake_analytics.hpp"

#include "engine/ads/sdk_callbacks.hpp"

namespace engine {

void FakeAnalytics::start(std::function<void()> onStarted) {
    calls.push_back({"start", {}, {}});
    if (startsAtOnce) queue_.post(std::move(onStarted));
}

}  // namespace engine
