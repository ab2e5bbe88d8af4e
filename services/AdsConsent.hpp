#pragma once
// Whether the player has agreed to ads. The ads wrapper initialises the SDK only once this says
// yes: by default the usage agreement (consent::accepted()), so nothing is requested before the
// agreement is accepted. Tests may put their own answer in its place.
#include <functional>

namespace Holtane {

/// True when the ads SDK may be initialised now.
bool AdsConsentGiven();
/// Replaces the answer (tests); an empty function goes back to the stored agreement.
void SetAdsConsent(std::function<bool()> answer);

}  // namespace Holtane
