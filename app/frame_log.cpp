/*
 * Brackets an engine tick between beforeTick() and afterTick() and writes what happened in between
 * to a text file as one-letter records. The log subscription made in open() only takes notes;
 * afterTick() writes them out, so a line logged during a tick carries that tick's number. Until
 * open() succeeds, file_ stays null and both tick methods return at once.
 */
#include "app/frame_log.hpp"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_manager.hpp"

namespace {
long long wallNs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}
}  // namespace

frameLog::~frameLog() {
    if (file_) std::fclose(file_);
}

bool frameLog::open() {
    const char* path = std::getenv("GAME_FRAME_LOG");
    if (!path || !*path) return false;
    file_ = std::fopen(path, "w");
    if (!file_) return false;
    std::fprintf(file_, "L %lld\n", wallNs());
    // The callback captures this, so the object must stay at one address while sub_ is connected.
    // Lines logged before the first tick wait in stages_ and are stamped with that tick.
    sub_ = engine::subscribeLog([this](engine::LogLevel, std::string_view line) {
        if (line.find("ELEMENTS: ") != std::string_view::npos) sawElements_ = true;
        // A stage line may carry a short prefix: in "[info] - Pic:" the dash is at 7, below 12, so
        // the line counts.
        const size_t at = line.find("- ");
        if (line.rfind("- ", 0) == 0 || (at != std::string_view::npos && at < 12) ||
            line.rfind("SCENE:", 0) == 0)
            stages_.emplace_back(line.substr(0, std::min<size_t>(line.size(), 40)));
    });
    return true;
}

void frameLog::beforeTick(engine::Engine& engine) {
    if (!file_) return;
    const auto* render = engine.system<engine::RenderSystem>();
    // Both render counters are running totals, so their values before the tick are kept and
    // compared afterwards.
    presentBefore_ = render ? render->presentSeconds() : 0;
    framesBefore_ = render ? render->renderedFrames() : 0;
    began_ = std::chrono::steady_clock::now();
}

void frameLog::afterTick(engine::Engine& engine) {
    if (!file_) return;
    const double all =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
    const auto* render = engine.system<engine::RenderSystem>();
    const double present = render ? render->presentSeconds() - presentBefore_ : 0;
    const bool drawn = render && render->renderedFrames() != framesBefore_;
    const auto* scenes = engine.system<engine::SceneManager>();
    const std::string scene = scenes ? scenes->activeSceneName() : std::string();
    const int tick = engine.time().frameCount();
    const long long now = wallNs();
    for (std::string& st : stages_) {
        // A line break inside a stage would split its record in two.
        for (char& c : st)
            if (c == '\n') c = ' ';
        std::fprintf(file_, "S %d %lld %s\n", tick, now, st.c_str());
    }
    stages_.clear();
    if (sawElements_) {
        std::fprintf(file_, "E %d %lld ELEMENTS\n", tick, now);
        sawElements_ = false;
    }
    if (tick % 60 == 0)
        std::fprintf(file_, "M %d %zu %zu %zu %zu\n", tick, engine::Texture::cpuBytes() >> 10,
                     engine::Texture::gpuBytes() >> 10, engine::Texture::gpuCount(),
                     engine::AudioClip::decodedBytes() >> 10);
    // These are running totals too: the difference from the last tick's copy is this tick's
    // traffic. The shift rounds down to KiB, so 1500 bytes print as 1.
    const engine::Texture::Stats& px = engine::Texture::stats();
    if (px.uploads != pictures_.uploads || px.released != pictures_.released ||
        px.missed != pictures_.missed || px.uploadMs != pictures_.uploadMs)
        std::fprintf(file_, "U %d %llu %llu %llu %llu %lld\n", tick,
                     static_cast<unsigned long long>(px.uploads - pictures_.uploads),
                     static_cast<unsigned long long>((px.uploadedBytes - pictures_.uploadedBytes) >> 10),
                     static_cast<unsigned long long>(px.released - pictures_.released),
                     static_cast<unsigned long long>(px.missed - pictures_.missed),
                     static_cast<long long>((px.uploadMs - pictures_.uploadMs) * 1e3));
    pictures_ = px;
    // With 5 ms for the whole tick and 3 ms of presenting, the work column shows 2000.
    std::fprintf(file_, "T %d %lld %lld %d %s\n", tick, now,
                 static_cast<long long>((all - present) * 1e6), drawn ? 1 : 0,
                 scene.empty() ? "-" : scene.c_str());
}
