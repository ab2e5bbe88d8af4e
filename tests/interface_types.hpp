#pragma once
// The component types every interface fixture's scenes and templates use: the engine's drawing,
// text, physics, input, widgets, tweens and localised labels, and the framework's.
#include "engine/input/input_types.hpp"
#include "engine/l10n/l10n_types.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/render/render_types.hpp"
#include "engine/text/text_types.hpp"
#include "engine/toolkit/toolkit_types.hpp"
#include "engine/tween/register_tween_types.hpp"
#include "engine/ui/ui_types.hpp"
#include "framework/framework_types.hpp"

namespace fixtureTypes {

inline void registerInterfaceBase() {
    engine::registerRenderTypes();
    engine::registerToolkitTypes();
    engine::registerTextTypes();
    engine::registerPhysicsTypes();
    engine::registerInputTypes();
    engine::registerUiTypes();
    engine::registerTweenTypes();
    engine::registerL10nTypes();
    registerFrameworkTypes();
}

}  // namespace fixtureTypes
