#pragma once
// The run HUD's energy bar: shows g.energy1 against g.energy1max, regenerates it every frame
// (faster with the burger), eases its scale with a damped spring, tints below full, shakes to
// warn that a head run needs full energy, pops while the runner is on its second head, and
// plays the energy boost of a bonus. The runner shows it in the town and hides it in the
// special worlds; each activation starts a fresh energy routine on the bar's own object.
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class SlicedSprite;
class Sprite;
}  // namespace engine

class energybar : public zubmovieclip {
    ENGINE_TYPE(energybar, zubmovieclip)

    /// Listens for the runner's energy boosts from the start; boosts when this is its bar.
    energybar();

    float fullska = 1, ska = 1;
    float accel = 0.9f, convert = 0.3f;
    float xs = 0;
    float bigska = 1.6f;
    int mpressvalue = 0;
    int sd = 0;
    engine::Color color1, color2, color3;
    engine::Ref<engine::SlicedSprite> frame;
    engine::Ref<engine::Sprite> bar;
    engine::Vec2 energybarpos{0.f};
    bool fade = false;
    bool pop = false;

    void awaken() override;
    void onEnable() override;

    /// The runner's head run stopped after its first head for want of full energy.
    void ceknotifyenergynotenough();
    /// A bonus's energy boost.
    void energyboost();
    /// Flashes the frame and the bar (for scene bindings).
    void tintframe();

private:
    engine::Routine energyroutine();
    engine::Routine boostroutine();
    void regenerate();
    void scalebar();
    void tintrule();
    void shakerule();
    void poprule();

    float barleft_ = 0;
    engine::Connection boost_;  // left end of the full bar, in the bar's parent space
};
