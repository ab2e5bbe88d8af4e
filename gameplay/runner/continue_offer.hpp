#pragma once
// Whether the crash may offer a continue by rewarded ad: only when the ads wrapper is initialised
// and holds a rewarded ad ready to show (an interstitial alone offers nothing, since the continue
// needs the reward). Tests install an answer of their own.
#include <functional>

/// True when a rewarded ad can be shown now.
bool continueAdReady();
/// Replaces the answer (tests); an empty function goes back to asking the ads wrapper.
void setContinueAdReady(std::function<bool()> answer);
