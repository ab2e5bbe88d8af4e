#include "gameplay/continue_offer.hpp"

#include <utility>

namespace {
std::function<bool()>& answer() {
    static std::function<bool()> fn;
    return fn;
}
}  // namespace

bool continueAdReady() {
    // Waits for the ads wrapper: no rewarded ad is ever ready here.
    return answer() ? answer()() : false;
}

void setContinueAdReady(std::function<bool()> fn) {
    answer() = std::move(fn);
}
