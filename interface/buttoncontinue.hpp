#pragma once
// The continue button of the crash's offer: the first press while the run is still on makes the
// continue by rewarded ad ("adreward") and removes the button, which the runner's countdown takes
// as the press.
#include "engine/core/component.hpp"

class buttoncontinue : public engine::Behaviour {
    ENGINE_TYPE(buttoncontinue, engine::Behaviour)

    /// Pressed already.
    bool uda = false;

    /// Bound to the button's click.
    void clicked();
    /// The countdown's text follows the language's direction.
    void awake() override;
};
