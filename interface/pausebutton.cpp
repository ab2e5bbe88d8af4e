#include "interface/pausebutton.hpp"

#include "framework/zub.hpp"
#include "framework/zub_sound.hpp"
#include "gameplay/runner/player.hpp"
#include "interface/hud_runner.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(pausebutton, "pausebutton") {}

bool pausebutton::canpause() {
    if (g.paused != 0 || g.endgame || g.jumpcount < 1) return false;
    const hud::runnerview r = hud::runner();
    if (r.present && (r.state == scrollstate || r.state == crashstate || r.trampolining))
        return false;
    return true;
}

void pausebutton::onPointerDown() {
    if (!canpause()) return;
    // g.stats is a slot nothing fills: the screen is made at the scene root.
    zub::make("pausescreen", 0, 0, g.stats.get(), "all", 0);
    zub::playbuttonsfx();
}
