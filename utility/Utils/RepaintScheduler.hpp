#pragma once
// A hidden singleton holding the request that an editor repaint its views. The game never runs
// in an editor, so the request is only recorded.
#include "utility/Abstract/SingletonWyvrelBehaviour.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

class RepaintScheduler final : public Abstract::SingletonWyvrelBehaviour<RepaintScheduler> {
    ENGINE_TYPE(RepaintScheduler, Abstract::SingletonWyvrelBehaviour<RepaintScheduler>)

    static RepaintScheduler* instance() { return Instantiate(); }
    /// The singleton, its object flagged HideAndDontSave.
    static RepaintScheduler* Instantiate();
    /// Asks for a repaint of every view.
    static void RepaintAllViews();
    /// Whether a repaint is asked for and not yet done.
    static bool repaintAllRequested() { return s_RepaintAll; }

    /// The base hook, then the request is done.
    void EditorUpdate() override;

private:
    static inline bool s_RepaintAll = false;
};

}  // namespace Wyvrel::WyvrelCommon::Utils
