#pragma once
// Test tooling: a player that plays the run by itself (--autoplay), so long headless runs,
// benchmarks and replays can be made without hand-written input. Before each tick it presses
// when the runner falls toward a head its dive would land on, holds the press along a line of
// heads, and lets go in the drop after the last one. Every press and release can be written as
// a replay file (--record), which then plays the same run again with --input.
#include <fstream>
#include <string>

namespace engine {
class Engine;
}

class autoplayer {
public:
    /// Records to `recordFile` when it is not empty; false (logged) when it cannot be written.
    bool open(const std::string& recordFile);
    /// Decides this tick's press or release; call before Engine::tick().
    void beforeTick(engine::Engine& engine);
    /// Stops playing: a press still held is released (the run then goes on by itself).
    void letGo(engine::Engine& engine);

private:
    void press(engine::Engine& engine, bool down);
    std::ofstream record_;
    bool holding_ = false;
    int held_ = 0;
};
