#pragma once
// The half-transparent cover a scene places as "fadecover": its sprite's alpha is tweened to
// `alphaValue` (fadein, 0.4 s) or to 0 (fadeout, 0.6 s), independent of the time scale.
#include "engine/core/ref.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class SpriteBase;
}

class fadecover : public zubmovieclip {
    ENGINE_TYPE(fadecover, zubmovieclip)
    float alphaValue = 0.6f;
    engine::Ref<engine::SpriteBase> pic;

    void started() override;
    /// Restarts the alpha tween from the current alpha (a running one is killed, not completed).
    void fadein();
    void fadeout();

private:
    void fadeTo(float a, float seconds);
};
