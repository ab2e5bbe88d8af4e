#pragma once
// Test tooling: with GAME_FRAME_LOG=FILE set, every tick writes one line to FILE, for the
// window benchmarks (bench/window):
//   L NS                           at start-up, the wall clock (CLOCK_REALTIME, ns)
//   T TICK NS WORK_US DRAWN SCENE  after each tick: the wall clock, the tick's own work in
//                                  microseconds (everything but the present), 1 when it was
//                                  presented, the active scene
//   E TICK NS ELEMENTS             the tick that logged the end of the preload
//   S TICK NS WHAT                 the tick that logged a preload stage's list ("- Pic:", ...)
//                                  or a scene load ("SCENE: ...")
//   M TICK TEX_CPU TEX_GPU TEX_N CLIPS   every 60 ticks: KiB of texture pixels on the CPU and
//                                  the GPU, textures on the GPU, KiB of decoded sound clips
//   U TICK N KIB RELEASED MISSED US  a tick with picture traffic: pictures gone up and their
//                                  KiB, pictures released, draws left out (not ready), and
//                                  microseconds of uploading
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"

namespace engine {
class Engine;
}

class frameLog {
public:
    ~frameLog();
    /// Opens the file named by GAME_FRAME_LOG; false (and nothing written) when unset.
    bool open();
    bool on() const { return file_ != nullptr; }
    void beforeTick(engine::Engine& engine);
    void afterTick(engine::Engine& engine);

private:
    std::FILE* file_ = nullptr;
    engine::Connection sub_;
    std::chrono::steady_clock::time_point began_;
    double presentBefore_ = 0;
    int framesBefore_ = 0;
    bool sawElements_ = false;
    std::vector<std::string> stages_;
    engine::Texture::Stats pictures_;
};
