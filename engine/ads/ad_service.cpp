/*
 * Keeps one process-wide pointer to the most recently constructed ad service, cleared when that
 * same service is destroyed.
 */
#include "engine/ads/ad_service.hpp"

namespace engine {
namespace {
AdService*& currentService() {
    static AdService* s = nullptr;
    return s;
}
}  // namespace

AdService::AdService() {
    currentService() = this;
}

AdService::~AdService() {
    if (currentService() == this) currentService() = nullptr;
}

AdService* AdService::current() {
    return currentService();
}

}  // namespace engine
