#pragma once
// Whether the crash may offer a continue by rewarded ad. The ads wrapper does not exist yet:
// until it does, no ad is ever ready and every crash ends the run. Tests install an answer.
#include <functional>

/// True when a rewarded ad can be shown now.
bool continueAdReady();
/// Replaces the answer (tests); an empty function restores the default "no ad".
void setContinueAdReady(std::function<bool()> answer);
