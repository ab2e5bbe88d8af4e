/*
 * Two signals, one for each direction of the switch, live in function-local statics and not in the
 * component, so listeners can subscribe before an instance exists. The instance methods only log
 * and emit.
 */
#include "services/PlayerPreferenceEventManager.hpp"

#include "engine/core/log.hpp"

ENGINE_DEFINE_TYPE(Common::PlayerPreferenceEventManager, "Common.PlayerPreferenceEventManager") {}

namespace Common {

namespace {

engine::Signal<>& enabledEvent() {
    // Built on first call, so it is ready even for a subscriber that runs during static
    // initialisation.
    static engine::Signal<> s;
    return s;
}

engine::Signal<>& disabledEvent() {
    static engine::Signal<> s;
    return s;
}

}  // namespace

engine::Connection PlayerPreferenceEventManager::AudioEnabledDelegate(PlayerPreferenceEvent fn) {
    return enabledEvent().connect(std::move(fn));
}

engine::Connection PlayerPreferenceEventManager::AudioDisabledDelegate(PlayerPreferenceEvent fn) {
    return disabledEvent().connect(std::move(fn));
}

void PlayerPreferenceEventManager::AudioEnabled() {
    engine::logInfo("AudioEnabledDelegate");
    enabledEvent().emit();
}

void PlayerPreferenceEventManager::AudioDisabled() {
    engine::logInfo("AudioDisabledDelegate");
    disabledEvent().emit();
}

}  // namespace Common
