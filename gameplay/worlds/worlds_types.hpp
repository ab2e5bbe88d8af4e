#pragma once
/// Makes the special worlds' component types (invaders, void balls, the bus, the UFO, the void
/// portal, planets and void rocks) known by name; call once before templates load.
void registerWorldsTypes();
