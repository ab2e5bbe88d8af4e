/*
 * Keeps one instance registered in `Instance` and alive across scene loads.
 */
#include "framework/SafeAreaSimulatorCanvas.hpp"

#include "engine/core/engine.hpp"

ENGINE_DEFINE_TYPE(SafeAreaSimulatorCanvas, "SafeAreaSimulatorCanvas") {
    t.info();
}

engine::Ref<SafeAreaSimulatorCanvas> SafeAreaSimulatorCanvas::Instance;

void SafeAreaSimulatorCanvas::awake() {
    if (Instance && Instance.get() != this) {
        engine::destroy(&gameObject());
        return;
    }
    Instance = this;
    if (engine::Engine* e = engine::Engine::current()) e->dontDestroyOnLoad(&gameObject());
    Refresh();
}

void SafeAreaSimulatorCanvas::onDestroy() {
    // A destroyed duplicate also gets here; the check keeps it from clearing the registration of
    // the surviving instance.
    if (Instance.get() == this) Instance.reset();
}
