#pragma once

namespace engine {

/// Registers the ads component types by name.
void registerAdsTypes();

}  // namespace engine
