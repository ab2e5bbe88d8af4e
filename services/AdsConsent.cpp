#include "services/AdsConsent.hpp"

#include <utility>

namespace Holtane {
namespace {
std::function<bool()>& answer() {
    static std::function<bool()> fn;
    return fn;
}
}  // namespace

bool AdsConsentGiven() {
    return answer() ? answer()() : true;
}

void SetAdsConsent(std::function<bool()> fn) {
    answer() = std::move(fn);
}

}  // namespace Holtane
