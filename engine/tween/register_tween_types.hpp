#pragma once
namespace engine {
/// Makes the tween module's component types known to the type registry by name.
void registerTweenTypes();
}  // namespace engine
