#pragma once
/// Makes the runner's component types (the runner, the camera follow, the beam, the trampoline
/// and the pendulum) known by name; call once before templates load.
void registerRunnerTypes();
