/*
 * Keeps one replaceable answer in a function-local static and asks the ads wrapper only while that
 * answer is empty.
 */
#include "gameplay/runner/continue_offer.hpp"

#include <utility>

#include "services/Ads.hpp"

namespace {
std::function<bool()>& answer() {
    static std::function<bool()> fn;
    return fn;
}
}  // namespace

bool continueAdReady() {
    if (answer()) return answer()();
    return Holtane::Ads::IsInitialized && Holtane::Ads::IsRewardedAdReady();
}

void setContinueAdReady(std::function<bool()> fn) {
    answer() = std::move(fn);
}
