#pragma once
// The game side of the run benchmark: boots the real content as the game binary does for
// `--headless --scene start --seed 1 --input FILE`, then either times every tick of the replay
// (no rendering) or plays to one tick and times that frame through the engine beside the raw
// SDL submission of the same geometry. Each runs in a process of its own (see run_bench.cpp):
// the game's state record and registries are process-wide, so a second run in one process
// would not start from the same state.
#include <string>
#include <vector>

struct RunSetup {
    std::string replay;     // recorded presses (--input format)
    std::string resources;  // resource folder of the build
    int ticks = 7200;       // ticks to play
    int width = 960, height = 540;
    bool window = false;  // render in a window (SDL video) instead of the software surface
    std::string screenshot;  // render pass: a PNG of the captured frame (headless)
};

/// Times each tick of the replay; writes "t TICK NANOSECONDS" lines (flushed every second of
/// ticks, so a run that dies leaves how far it got), "crash TICK" the first time the runner
/// is in its crash state, and last "end REPORT_LINE". Under callgrind, with `countTicks` (in
/// ascending order) the instruction counts are dumped before and after each of them and after
/// the last tick, so each of those ticks gets a dump of its own. Returns the process exit code.
int runTickPass(const RunSetup& setup, const std::string& out, const std::vector<int>& countTicks);

/// Plays to `atTick` without drawing, captures that frame and times it `rounds` times
/// `framesPerRound` frames through RenderSystem::renderFrame and as raw SDL_RenderGeometry calls,
/// alternating which goes first; then plays on to the end. Writes "key value" lines to `out`.
int runRenderPass(const RunSetup& setup, const std::string& out, int atTick, int rounds,
                  int framesPerRound);
