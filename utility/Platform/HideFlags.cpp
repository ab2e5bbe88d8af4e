/*
 * Keeps an object's flags in a HiddenObjectFlags component that setHideFlags adds on first use;
 * hideFlags reports None when there is no such component.
 */
#include "utility/Platform/HideFlags.hpp"

#include "engine/core/engine.hpp"

namespace Wyvrel::WyvrelCommon::Platform {

ENGINE_DEFINE_TYPE(HiddenObjectFlags, "HiddenObjectFlags") {
    t.field("flags", &HiddenObjectFlags::flags);
}

void setHideFlags(engine::GameObject& object, int flags) {
    auto* holder = object.getComponent<HiddenObjectFlags>();
    if (!holder) holder = object.addComponent<HiddenObjectFlags>();
    holder->flags = flags;
    // DontSave (52) and HideAndDontSave (61) contain both bits, so they qualify too. A later call
    // without these bits does not undo the move.
    if ((flags & (DontSaveInBuild | DontUnloadUnusedAsset)) != 0)
        if (engine::Engine* e = engine::Engine::current()) e->dontDestroyOnLoad(&object);
}

int hideFlags(const engine::GameObject& object) {
    const auto* holder = object.getComponent<HiddenObjectFlags>();
    return holder ? holder->flags : None;
}

}  // namespace Wyvrel::WyvrelCommon::Platform
