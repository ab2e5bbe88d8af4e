#pragma once
/// Registers the framework's component types by name (zubmovieclip, zubpicture, zubclip,
/// zubanimation) so templates and add-component-by-name find them; call once at start-up.
void registerFrameworkTypes();

namespace engine {
class Engine;
}
/// Adds the framework's own systems (the motion-record sweeper); call once at set-up.
void addFrameworkSystems(engine::Engine& engine);
