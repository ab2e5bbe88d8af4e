#pragma once
/// Makes the scenery's component types (the strips, houses, trees, clouds, the drifting pattern
/// and the wrapping background) known by name; call once before templates load.
void registerSceneryTypes();
