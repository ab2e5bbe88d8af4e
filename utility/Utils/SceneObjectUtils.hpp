#pragma once
#include <vector>

#include "engine/core/game_object.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

class SceneObjectUtils {
public:
    /// Appends every object inactive in the hierarchy, root by root in creation order (each root
    /// first, then its children depth first).
    static void FindInactive(std::vector<engine::GameObject*>& list);

    SceneObjectUtils() = delete;
};

}  // namespace Wyvrel::WyvrelCommon::Utils
