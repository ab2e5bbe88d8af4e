#pragma once
/// Registers the run HUD's component types by name (energybar, statistics, coinstat,
/// pausebutton, pausescreen); call once at start-up, before templates load.
void registerHudTypes();
