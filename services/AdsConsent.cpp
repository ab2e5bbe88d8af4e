/*
 * Holds a replaceable yes-or-no function in a function-local static; while it is empty, the stored
 * agreement gives the answer.
 */
#include "services/AdsConsent.hpp"

#include <utility>

#include "services/consent.hpp"

namespace Holtane {
namespace {
std::function<bool()>& answer() {
    static std::function<bool()> fn;
    return fn;
}
}  // namespace

bool AdsConsentGiven() {
    return answer() ? answer()() : consent::accepted();
}

void SetAdsConsent(std::function<bool()> fn) {
    answer() = std::move(fn);
}

}  // namespace Holtane
