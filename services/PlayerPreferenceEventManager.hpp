#pragma once
// Announces changes of the audio switch. Listeners subscribe to the two static events and keep
// the returned handle; dropping it unsubscribes. A persistent singleton. Main thread only.
#include <functional>

#include "engine/core/signal.hpp"
#include "services/SingletonManager.hpp"

namespace Common {

/// No arguments, no result.
using PlayerPreferenceEvent = std::function<void()>;

class PlayerPreferenceEventManager : public SingletonManager<PlayerPreferenceEventManager> {
    ENGINE_TYPE(PlayerPreferenceEventManager, engine::Behaviour)

    /// Subscribes to "audio was switched on"; keep the handle.
    [[nodiscard]] static engine::Connection AudioEnabledDelegate(PlayerPreferenceEvent fn);
    /// Subscribes to "audio was switched off"; keep the handle.
    [[nodiscard]] static engine::Connection AudioDisabledDelegate(PlayerPreferenceEvent fn);

    /// Logs "AudioEnabledDelegate" and runs its subscribers.
    void AudioEnabled();
    /// Logs "AudioDisabledDelegate" and runs its subscribers.
    void AudioDisabled();
};

}  // namespace Common
