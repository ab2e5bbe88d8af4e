#pragma once
namespace engine {
/// Registers the text module's component types by name; call once at start-up.
void registerTextTypes();
}  // namespace engine
