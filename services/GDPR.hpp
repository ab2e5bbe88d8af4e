#pragma once
// The consent step of the agreement screen: with the agreement already accepted it presses
// Continue at once, so the step is passed without being seen; otherwise the toggle starts off,
// Continue stays disabled until it is ticked, and each change of the toggle stores the choice.
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

class GDPR : public engine::Behaviour {
    ENGINE_TYPE(GDPR, engine::Behaviour)

    engine::Ref<engine::Toggle> Accepted;
    engine::Ref<engine::Button> Continue;

    /// Stores the agreement (1 or 0) and makes Continue interactable exactly when accepted.
    void OnAccepted(bool accepted);

    void awake() override;

private:
    engine::Connection toggled_;
};
