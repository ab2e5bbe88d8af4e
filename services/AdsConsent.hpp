#pragma once
// Whether the player has agreed to ads. The ads wrapper initialises the SDK only once this says
// yes; until the consent screen exists (and in tests and replays) consent counts as given.
#include <functional>

namespace Holtane {

/// True when the ads SDK may be initialised now.
bool AdsConsentGiven();
/// Replaces the answer (the consent screen, tests); an empty function: consent given.
void SetAdsConsent(std::function<bool()> answer);

}  // namespace Holtane
