#pragma once
namespace engine {
/// Registers the toolkit's component types by name and its shader name; call once at start-up.
void registerToolkitTypes();
}  // namespace engine
