/*
 * Collects inactive objects by starting a recursive walk at each object without a parent, leaving
 * children to the walk from their root; with no current engine the list stays unchanged.
 */
#include "utility/Utils/SceneObjectUtils.hpp"

#include "engine/core/engine.hpp"
#include "utility/Extensions/SceneObjectExtensions.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

void SceneObjectUtils::FindInactive(std::vector<engine::GameObject*>& list) {
    engine::Engine* e = engine::Engine::current();
    if (!e) return;
    for (engine::GameObject* go : e->allObjects())
        if (!go->transform().parent()) Extensions::SceneObjectExtensions::GetInactiveChildrenRecursive(*go, list);
}

}  // namespace Wyvrel::WyvrelCommon::Utils
