#pragma once
// Stand-ins for the runner and its camera follow, so the world can run before the runner's own
// work lands: the runner walks right at its running speed and publishes itself as g.p; the
// camera keeps 2.5 units behind it and zooms out after the walk-in. Replaced by the runner.
void registerRunnerStandins();
