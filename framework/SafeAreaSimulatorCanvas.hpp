#pragma once
// Editor aid that overlays a simulated device's notch and safe areas. Outside the editor only
// its singleton rule applies: the first one persists, any later one destroys itself.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class GameObject;
}

class SafeAreaSimulatorCanvas : public engine::Behaviour {
    ENGINE_TYPE(SafeAreaSimulatorCanvas, engine::Behaviour)
    enum SimDevice : int { None = 0, iPhoneX = 1, iPhoneXsMax = 2 };
    struct SafeAreaVisualizers {
        std::string name;
        int SimulatedDevice = None;
        engine::Ref<engine::GameObject> Root;
        engine::Ref<engine::GameObject> OverlayNotch;
        engine::Ref<engine::GameObject> OverlaySafeAreas;
    };
    static engine::Ref<SafeAreaSimulatorCanvas> Instance;
    std::vector<SafeAreaVisualizers> Visualizers;

    void awake() override;
    void onDestroy() override;
    /// Shows the simulated device's overlays; there is no simulation outside the editor.
    void Refresh() {}
};
