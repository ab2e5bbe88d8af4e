#pragma once

namespace engine {

/// Registers the localisation component types by name.
void registerL10nTypes();

}  // namespace engine
