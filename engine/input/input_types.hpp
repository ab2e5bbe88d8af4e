#pragma once

namespace engine {

/// Registers the input module's component types (UiItem) so templates can name them.
void registerInputTypes();

}  // namespace engine
