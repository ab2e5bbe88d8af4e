/*
 * Runs the two moves of a drop-in panel, keeping the caller's state field in step: the moving
 * state is set at once, the resting state when the tween completes.
 */
#include "interface/drop_panel.hpp"

#include "engine/core/ref.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_sound.hpp"

namespace dropPanel {

void dropIn(engine::Object& owner, engine::Transform& panel, float shownY, int& state) {
    engine::tween::killTweensOf(panel);
    state = comingIn;
    // The completion callback writes through a reference, so the state field must outlive the
    // move.
    engine::tween::moveAxisTo(panel, engine::Axis::Y, shownY, 1.f)
        .setEase(engine::Ease::OutBounce)
        .setUnscaled(true)
        .onComplete([&state] { state = shown; }, engine::Ref<engine::Object>(&owner));
}

void liftOut(engine::Object& owner, engine::Transform& panel, float restY, int& state) {
    zub::playbuttonsfx();
    engine::tween::killTweensOf(panel);
    state = leaving;
    engine::tween::moveAxisTo(panel, engine::Axis::Y, restY, 0.4f)
        .setEase(engine::Ease::InQuart)
        .setUnscaled(true)
        .onComplete(
            [&state] {
                // Given back only here, so the level-3 buttons stay held while the panel leaves.
                zub::enableallbuttons(3);
                state = hidden;
            },
            engine::Ref<engine::Object>(&owner));
}

}  // namespace dropPanel
