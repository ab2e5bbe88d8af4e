/*
 * Tracks the most recently constructed service in one static pointer.
 */
#include "engine/analytics/analytics_service.hpp"

namespace engine {
namespace {
AnalyticsService*& currentService() {
    static AnalyticsService* s = nullptr;
    return s;
}
}  // namespace

AnalyticsService::AnalyticsService() {
    currentService() = this;
}

AnalyticsService::~AnalyticsService() {
    // Destroying an older service must not clear the pointer to a newer one.
    if (currentService() == this) currentService() = nullptr;
}

AnalyticsService* AnalyticsService::current() {
    return currentService();
}

}  // namespace engine
