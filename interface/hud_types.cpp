/*
 * Calls staticType() on each HUD component, so a new HUD type needs its own line here to be
 * registered.
 */
#include "interface/hud_types.hpp"

#include "interface/coinstat.hpp"
#include "interface/energybar.hpp"
#include "interface/pausebutton.hpp"
#include "interface/pausescreen.hpp"
#include "interface/statistics.hpp"

void registerHudTypes() {
    energybar::staticType();
    statistics::staticType();
    coinstat::staticType();
    pausebutton::staticType();
    pausescreen::staticType();
}
