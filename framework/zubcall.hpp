#pragma once
// The framework host: the persistent behaviour on "__zubcall" that runs the framework's timed
// routines across scene changes, its locator `zubgrid`, and the delayed-call operations.
#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"

namespace engine {
class GameObject;
}

/// A parameterless callback.
using mydelegate = std::function<void()>;

class zubcall : public engine::Behaviour {
    ENGINE_TYPE(zubcall, engine::Behaviour)
    void awake() override;

    /// Runs `callback` once after `delay` real seconds, or after `delay` unpaused frames.
    void coroutine(mydelegate callback, float delay, bool delayInFrames,
                   engine::Ref<engine::Object> owner = {});
};

/// Finds the host on first use (and again while it is missing).
struct zubgrid {
    /// The host, or null when the scene was started without the boot scene (reported once).
    static zubcall* call();
    /// Logs the screen line (an unconditional line, called at boot).
    static void getready();
    /// Forgets the host and the missing-host report (tests).
    static void reset();
};

namespace zub {

/// Runs the callback once after the delay, on the host. A callback tied to an owner that has
/// been destroyed meanwhile is dropped. A delay of 0 or less in seconds mode calls it at once.
void coroutine(mydelegate callback, float delay, bool delayInFrames,
               engine::Ref<engine::Object> owner = {});
/// A routine step that waits n frames (n <= 0: not at all), for use inside other routines.
engine::Routine waitforframes(int n);
/// On the host: hides the object, shows it after `delay` game seconds, destroys it `waktu` later.
void waitandpop(engine::GameObject* it, float delay, float waktu, bool jiggle);

}  // namespace zub
