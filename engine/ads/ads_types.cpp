/*
 * Calls AdOverlay::staticType() for its effect and discards the result.
 */
#include "engine/ads/ads_types.hpp"

#include "engine/ads/ad_overlay.hpp"

namespace engine {

void registerAdsTypes() {
    (void)AdOverlay::staticType();
}

}  // namespace engine
