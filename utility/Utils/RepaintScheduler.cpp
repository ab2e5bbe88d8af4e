/*
 * Records repaint requests in a static flag: RepaintAllViews brings up the singleton and sets it,
 * and EditorUpdate clears it after the base hook has run, so that hook still sees it set.
 */
#include "utility/Utils/RepaintScheduler.hpp"

#include "utility/Platform/HideFlags.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

ENGINE_DEFINE_TYPE(RepaintScheduler, "RepaintScheduler") {}

RepaintScheduler* RepaintScheduler::Instantiate() {
    RepaintScheduler* scheduler = SingletonWyvrelBehaviour<RepaintScheduler>::Instantiate();
    if (scheduler) Platform::setHideFlags(scheduler->gameObject(), Platform::HideAndDontSave);
    return scheduler;
}

void RepaintScheduler::RepaintAllViews() {
    Instantiate();
    s_RepaintAll = true;
}

void RepaintScheduler::EditorUpdate() {
    SingletonWyvrelBehaviour<RepaintScheduler>::EditorUpdate();
    if (s_RepaintAll) s_RepaintAll = false;
}

}  // namespace Wyvrel::WyvrelCommon::Utils
