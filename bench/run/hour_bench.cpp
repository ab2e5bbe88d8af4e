// An hour of play as a player meets it: boots like `game --headless --scene start --autoplay
// --draw-every-frame`, plays the run by itself and starts a new run after each end screen, and
// times every tick and the frame drawn in it. The save it starts from (GAME_DATA_DIR, written by
// hour.sh) owns every bonus, both companions and the five worlds, and the bonus people come in
// turn, so the hour goes through them all.
//
//   hour_bench [--ticks N] [--seed S] [--size WxH] [--resources DIR] [--ticks-out FILE]
//              [--best-of FILE]... [--count FROM-TO] [--unpaced] [--phases]
//
// A player's frame comes every 1/60 s, and what the frame leaves idle decodes pictures ahead on
// workers and puts them up, as the window's loop does; headless, the hour runs many times faster
// than that. So after a tick, while pictures are being decoded ahead or wait to go up, the bench
// gives them what is left of the tick's 1/60 s (outside the timing): a draw then waits for a
// decode only where a window would have drawn without the picture. --unpaced runs flat out,
// every such wait and upload inside the ticks.
//
// --phases times the steps of every tick as well, and prints where this pass's ticks spend their
// time on average: over every tick, and over its ticks above its own p99 (the tail the goals
// read).
//
// --best-of reads the ticks of earlier passes of the same hour (--ticks-out) and keeps each
// tick's smallest times: on a shared machine other work only ever slows a tick down.
//
// Prints the distribution of single ticks and frames, the busiest tick with its place and tick,
// the median tick per place and per live object by bands of 200 objects, and last one line
// `hour p50=... p99=... max=... perobject_low=... perobject_high=...` (ms and us).
#include <SDL.h>
#include <dlfcn.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/autoplay.hpp"
#include "app/options.hpp"
#include "app/runtime.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "interface/endinfo.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"

namespace {

using Clock = std::chrono::steady_clock;
// A player's frame.
constexpr auto kFrame =
    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));

// Time spent inside SDL's drawing calls this tick: the software renderer rasterises in them,
// work a raw SDL program drawing the same picture pays as well.
long long gSdlNs = 0;
// Calls that hand pixels to the renderer this tick: a whole picture, or a big one's empty
// texture and each band of its rows.
int gUploads = 0;

template <class F>
F realSdl(const char* name) {
    static_assert(sizeof(F) == sizeof(void*));
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) {
        std::fprintf(stderr, "hour_bench: no %s in SDL\n", name);
        std::abort();
    }
    F out;
    std::memcpy(&out, &f, sizeof f);
    return out;
}

template <class F, class... A>
auto timedSdl(F f, A... a) {
    const auto t0 = Clock::now();
    auto r = f(a...);
    gSdlNs += std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count();
    return r;
}

// Two stamps around the render phase: one system added before every other, one after.
struct Stamps {
    Clock::time_point renderStart, renderEnd;
};
class RenderStart final : public engine::System {
public:
    explicit RenderStart(Stamps& s) : s_(s) {}
    void onRender(engine::Engine&) override { s_.renderStart = Clock::now(); }

private:
    Stamps& s_;
};
class RenderEnd final : public engine::System {
public:
    explicit RenderEnd(Stamps& s) : s_(s) {}
    void onRender(engine::Engine&) override { s_.renderEnd = Clock::now(); }

private:
    Stamps& s_;
};

struct Tick {
    int tick = 0;
    long long ns = 0, frameNs = 0, sdlNs = 0;  // the tick, its render phase, SDL's drawing in it
    long long engineNs() const { return ns - sdlNs; }
    int objects = 0;
    int place = 0;
    bool instantiates = false;  // a scene was made in this tick
    int uploads = 0;  // pictures (or bands of one) handed to the renderer in this tick
    int decodes = 0;  // pictures a draw waited for (or decoded itself) in this tick
    bool waited = false;  // began a whole frame after the tick before (--wait-every)
};

// A tick of this pass with its steps (--phases).
struct PhaseTick {
    long long engineNs = 0;
    engine::Engine::PhaseTimes ns{};
    double uploadMs = 0;  // of the render step: pixels handed to the renderer
};

const char* const kPlaces[] = {"street",  "end screen", "void",        "space",
                               "paper",   "drawing",    "butterflies", "other scene"};

int placeNow(const engine::SceneManager& scenes) {
    if (scenes.activeSceneName() != "start") return 7;
    if (g.endgame != 0) return 1;
    switch (g.bgnow) {
        case kBgVoid: return 2;
        case kBgSpace: return 3;
        case kBgPaper: return 4;
        case kBgDrawing: return 5;
        case kBgButterflies: return 6;
        default: return 0;
    }
}

std::string endPhase(const engine::Engine& e) {
    engine::GameObject* end = e.find("popend");
    auto* info = end ? end->getComponent<endinfo>() : nullptr;
    return info ? info->phase : std::string();
}

template <class T>
T quantile(std::vector<T> v, double q) {
    if (v.empty()) return T{};
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(i), v.end());
    return v[i];
}

double ms(long long ns) {
    return static_cast<double>(ns) / 1e6;
}

void printDistribution(const char* what, const std::vector<long long>& v) {
    std::printf("%-28s n=%-7zu median %.4f  p99 %.4f  p99.9 %.4f  max %.4f ms\n", what, v.size(),
                ms(quantile(v, 0.5)), ms(quantile(v, 0.99)), ms(quantile(v, 0.999)),
                v.empty() ? 0.0 : ms(*std::max_element(v.begin(), v.end())));
}

// The mean of each step over every tick and over the ticks above the p99, which add up to those
// ticks' mean: where the tail's time goes.
void printPhases(const std::vector<PhaseTick>& ticks) {
    if (ticks.empty()) return;
    std::vector<long long> engineNs;
    for (const PhaseTick& t : ticks)
        engineNs.push_back(t.engineNs);
    const long long p99 = quantile(engineNs, 0.99);
    std::array<double, engine::Engine::kPhaseCount> all{}, tail{};
    double allUploads = 0, tailUploads = 0;
    size_t inTail = 0;
    for (const PhaseTick& t : ticks) {
        const bool slow = t.engineNs > p99;
        inTail += slow;
        allUploads += t.uploadMs;
        if (slow) tailUploads += t.uploadMs;
        for (size_t i = 0; i < t.ns.size(); ++i) {
            all[i] += static_cast<double>(t.ns[i]);
            if (slow) tail[i] += static_cast<double>(t.ns[i]);
        }
    }
    std::printf(
        "tick steps (engine, this pass, render less SDL's drawing), mean us: every tick "
        "(%zu) / above the p99 of %.4f ms (%zu)\n",
        ticks.size(), ms(p99), inTail);
    for (size_t i = 0; i < all.size(); ++i)
        std::printf("  %-18s %8.1f  %8.1f\n",
                    engine::Engine::phaseName(static_cast<engine::Engine::Phase>(i)),
                    all[i] / 1e3 / static_cast<double>(ticks.size()),
                    inTail ? tail[i] / 1e3 / static_cast<double>(inTail) : 0.0);
    std::printf("    %-16s %8.1f  %8.1f\n", "of it uploads",
                allUploads * 1e3 / static_cast<double>(ticks.size()),
                inTail ? tailUploads * 1e3 / static_cast<double>(inTail) : 0.0);
}

}  // namespace

// The engine's drawing calls bind to these (the executable's own symbols come first), which time
// SDL's call and pass it on.
extern "C" {
int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* i,
                       int ni) {
    static auto f = realSdl<decltype(&SDL_RenderGeometry)>("SDL_RenderGeometry");
    return timedSdl(f, r, t, v, nv, i, ni);
}
int SDL_RenderClear(SDL_Renderer* r) {
    static auto f = realSdl<decltype(&SDL_RenderClear)>("SDL_RenderClear");
    return timedSdl(f, r);
}
int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
    static auto f = realSdl<decltype(&SDL_RenderFillRect)>("SDL_RenderFillRect");
    return timedSdl(f, r, rect);
}
int SDL_RenderDrawLineF(SDL_Renderer* r, float x1, float y1, float x2, float y2) {
    static auto f = realSdl<decltype(&SDL_RenderDrawLineF)>("SDL_RenderDrawLineF");
    return timedSdl(f, r, x1, y1, x2, y2);
}
SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* r, SDL_Surface* s) {
    static auto f = realSdl<decltype(&SDL_CreateTextureFromSurface)>("SDL_CreateTextureFromSurface");
    ++gUploads;
    return f(r, s);
}
// A big picture goes up in bands: made empty, then filled a band of rows at a time.
SDL_Texture* SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h) {
    static auto f = realSdl<decltype(&SDL_CreateTexture)>("SDL_CreateTexture");
    ++gUploads;
    return f(r, format, access, w, h);
}
int SDL_UpdateTexture(SDL_Texture* t, const SDL_Rect* rect, const void* pixels, int pitch) {
    static auto f = realSdl<decltype(&SDL_UpdateTexture)>("SDL_UpdateTexture");
    ++gUploads;
    return f(t, rect, pixels, pitch);
}
int SDL_RenderFlush(SDL_Renderer* r) {
    static auto f = realSdl<decltype(&SDL_RenderFlush)>("SDL_RenderFlush");
    return timedSdl(f, r);
}
}

int main(int argc, char** argv) {
    int ticks = 216000;
    uint64_t seed = 1;
    int width = 960, height = 540;
    bool firstUse = false, noAhead = false, paced = true, phases = false;
    int countFrom = -1, countTo = -1;  // under callgrind --instr-atstart=no: ticks counted
    int waitEvery = 0;  // every Nth tick begins a whole frame after the one before
    std::string resources = HOUR_BENCH_RESOURCES, ticksOut;
    std::vector<std::string> bestOf;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--ticks") {
            ticks = std::atoi(value().c_str());
        } else if (a == "--seed") {
            seed = std::strtoull(value().c_str(), nullptr, 10);
        } else if (a == "--resources") {
            resources = value();
        } else if (a == "--size") {
            const std::string v = value();
            if (std::sscanf(v.c_str(), "%dx%d", &width, &height) != 2 || width < 1 || height < 1) {
                std::fprintf(stderr, "--size %s: not WxH\n", v.c_str());
                return 2;
            }
        } else if (a == "--count") {
            const std::string v = value();
            if (std::sscanf(v.c_str(), "%d-%d", &countFrom, &countTo) != 2) {
                std::fprintf(stderr, "--count %s: not FROM-TO\n", v.c_str());
                return 2;
            }
        } else if (a == "--first-use") {
            firstUse = true;
        } else if (a == "--no-ahead") {
            noAhead = true;
        } else if (a == "--phases") {
            phases = true;
        } else if (a == "--unpaced") {
            paced = false;
        } else if (a == "--wait-every") {
            waitEvery = std::atoi(value().c_str());
            if (waitEvery < 1) {
                std::fprintf(stderr, "--wait-every needs a count of ticks above 0\n");
                return 2;
            }
        } else if (a == "--ticks-out") {
            ticksOut = value();
        } else if (a == "--best-of") {
            bestOf.push_back(value());
        } else {
            std::fprintf(stderr,
                         "usage: hour_bench [--ticks N] [--seed S] [--resources DIR] "
                         "[--size WxH] [--ticks-out FILE] [--best-of FILE]... [--count FROM-TO] "
                         "[--first-use] [--no-ahead] [--unpaced] [--phases] [--wait-every N]\n");
            return a == "--help" ? 0 : 2;
        }
    }

    engine::Resources::setRoot(resources);
    // Pictures decode as they load (so the hour times their uploads, not their decodes), or with
    // --first-use as the game does, when first asked for.
    engine::Texture::setDecodeAtLoad(!firstUse);
    engine::random().reseed(seed);
    engine::EngineConfig config;
    config.headless = true;
    engine::Engine eng(config);
    eng.setPhaseTiming(phases);
    Stamps stamps;
    eng.addSystem<RenderStart>(stamps);
    AppOptions opts;
    opts.headless = true;
    opts.seed = seed;
    opts.seedGiven = true;
    opts.scene = "start";
    opts.autoplay = true;
    opts.drawEveryFrame = true;
    opts.width = width;
    opts.height = height;
    assembleRuntime(eng, opts);
    // --no-ahead: every picture decodes and goes up at its first draw, on the frame's thread.
    if (noAhead) engine::Texture::setDecodeAhead(false);
    eng.addSystem<RenderEnd>(stamps);
    auto* scenes = eng.system<engine::SceneManager>();
    auto* render = eng.system<engine::RenderSystem>();
    bool madeScene = false;
    engine::Connection loaded =
        scenes->onSceneLoaded([&madeScene](const std::string&) { madeScene = true; });
    if (!bootDirectly(*scenes) || !openSceneNow(*scenes, "start")) {
        engine::logError("hour_bench: cannot open the scene 'start'");
        return 1;
    }
    autoplayer autoplay;

    std::vector<Tick> all;
    std::vector<PhaseTick> phaseTicks;
    double lentMs = 0;  // idle frame time given to decoding and putting pictures up (paced)
    all.reserve(static_cast<size_t>(ticks));
    int runs = 1, endedFor = 0;
    std::map<int, int> ticksIn;  // place -> ticks
    bool restarting = false;
    // The bonus people come in turn, as a newly bought one comes first: the portal (the void),
    // the UFO (space), the flight, the robot, the ride, the butterflies, the pencil (drawing),
    // the bus (paper). Taking one moves the turn on.
    static const char* const kBonuses[] = {"bonus1", "bonus2", "bonus3", "bonus4",
                                           "bonus5", "bonus6", "bonus7", "bonus8"};
    int nextBonus = 0;
    Clock::time_point lastStart{};
    for (int i = 0; i < ticks && !eng.quitRequested(); ++i) {
        if (!g.newbonus || g.newbonus->empty()) g.newbonus = kBonuses[nextBonus++ % 8];
        autoplay.beforeTick(eng);
        if (i + 1 == countFrom) CALLGRIND_START_INSTRUMENTATION;
        if (i + 1 == countTo) CALLGRIND_STOP_INSTRUMENTATION;
        madeScene = false;
        gSdlNs = 0;
        gUploads = 0;
        const uint64_t decodesBefore = engine::Texture::stats().drawDecodes;
        const double uploadMsBefore = engine::Texture::stats().uploadMs;
        // As in a window, where every tick waits for its frame: the CPU's caches go cold.
        const bool waited = waitEvery > 0 && i > 0 && i % waitEvery == 0;
        if (waited) std::this_thread::sleep_until(lastStart + kFrame);
        const auto a = Clock::now();
        lastStart = a;
        eng.tick();
        const auto b = Clock::now();
        // The tick's own, before the time after it puts pictures up too.
        const int uploads = gUploads;
        const double uploadMs = engine::Texture::stats().uploadMs - uploadMsBefore;
        if (paced && b - a < kFrame) {
            // At once while nothing is decoding or waiting to go up.
            render->useIdleTime(a + kFrame);
            lentMs += std::chrono::duration<double, std::milli>(Clock::now() - b).count();
        }
        Tick t;
        t.tick = eng.time().frameCount();
        t.ns = std::chrono::duration_cast<std::chrono::nanoseconds>(b - a).count();
        t.frameNs =
            std::chrono::duration_cast<std::chrono::nanoseconds>(stamps.renderEnd -
                                                                 stamps.renderStart)
                .count();
        t.sdlNs = gSdlNs;
        t.uploads = uploads;
        t.decodes = static_cast<int>(engine::Texture::stats().drawDecodes - decodesBefore);
        t.objects = static_cast<int>(eng.allObjects().size());
        t.place = placeNow(*scenes);
        t.instantiates = madeScene || i == 0;  // the first: the opened scene's Start
        t.waited = waited;
        if (madeScene) restarting = false;
        ++ticksIn[t.place];
        all.push_back(t);
        if (phases && !t.instantiates && !t.waited) {
            PhaseTick p{t.engineNs(), eng.lastTickPhases(), uploadMs};
            // SDL draws inside the render step; the engine's share of it is what is left.
            p.ns[static_cast<size_t>(engine::Engine::Phase::Render)] -= t.sdlNs;
            phaseTicks.push_back(p);
        }
        // A new run a second after the end screen has counted up, as a player taps "play";
        // an end screen that never finishes (an offer, an ad) is left after a minute.
        endedFor = g.endgame != 0 && scenes->activeSceneName() == "start" ? endedFor + 1 : 0;
        if (!restarting && endedFor > 0 &&
            ((endPhase(eng) == "done" && endedFor > 60) || endedFor > 3600)) {
            restarting = true;
            ++runs;
            commonclass::loadscene("start");
        }
    }

    if (!ticksOut.empty()) {
        std::ofstream f(ticksOut, std::ios::trunc);
        for (const Tick& t : all)
            f << t.tick << ' ' << t.ns << ' ' << t.frameNs << ' ' << t.sdlNs << ' ' << t.objects << ' '
              << kPlaces[t.place] << (t.instantiates ? " instantiates" : "")
              << (t.uploads ? " uploads" : "") << (t.decodes ? " decodes" : "")
              << (t.waited ? " waited" : "") << '\n';
    }

    for (const std::string& file : bestOf) {
        std::ifstream in(file);
        size_t n = 0;
        std::string line;
        while (std::getline(in, line)) {
            Tick t;
            char place[32] = {};
            if (std::sscanf(line.c_str(), "%d %lld %lld %lld %d %31s", &t.tick, &t.ns, &t.frameNs,
                            &t.sdlNs, &t.objects, place) != 6)
                break;
            // The same hour, tick for tick, or the minimum means nothing.
            if (n >= all.size() || all[n].tick != t.tick || all[n].objects != t.objects ||
                all[n].waited != (line.find(" waited") != std::string::npos))
                break;
            Tick& mine = all[n++];
            if (t.engineNs() < mine.engineNs()) {
                mine.ns = t.ns;
                mine.sdlNs = t.sdlNs;
            }
            mine.frameNs = std::min(mine.frameNs, t.frameNs);
        }
        if (n != all.size()) {
            std::fprintf(stderr, "hour_bench: %s is not a pass of this hour (tick %zu differs)\n",
                         file.c_str(), n + 1);
            return 3;
        }
    }

    // The engine's share is the tick less SDL's drawing: what the game adds to a raw program
    // that draws the same picture. The goals are read on it; the whole tick is printed beside.
    std::vector<long long> tickNs, engineNs, frameNs, engineFrameNs;
    const Tick* busiest = nullptr;
    const Tick* busiestMaking = nullptr;
    const Tick* busiestSteady = nullptr;  // of the ticks that upload no picture
    std::map<int, std::vector<long long>> byPlace;
    std::map<int, std::vector<long long>> byBand;   // band -> engine ns
    std::map<int, std::vector<double>> perObject;  // band -> us per object
    std::map<int, std::vector<long long>> waitedByPlace;
    std::vector<long long> waitedNs;
    const Tick* busiestWaited = nullptr;
    for (const Tick& t : all) {
        if (t.instantiates) {
            if (!busiestMaking || t.engineNs() > busiestMaking->engineNs()) busiestMaking = &t;
            continue;
        }
        if (t.waited) {
            waitedNs.push_back(t.engineNs());
            waitedByPlace[t.place].push_back(t.engineNs());
            if (!busiestWaited || t.engineNs() > busiestWaited->engineNs()) busiestWaited = &t;
            continue;
        }
        tickNs.push_back(t.ns);
        engineNs.push_back(t.engineNs());
        frameNs.push_back(t.frameNs);
        engineFrameNs.push_back(t.frameNs - t.sdlNs);
        byPlace[t.place].push_back(t.engineNs());
        if (t.objects > 0) {
            byBand[t.objects / 200].push_back(t.engineNs());
            perObject[t.objects / 200].push_back(static_cast<double>(t.engineNs()) / 1e3 /
                                                 t.objects);
        }
        if (!busiest || t.engineNs() > busiest->engineNs()) busiest = &t;
        if (!t.uploads && (!busiestSteady || t.engineNs() > busiestSteady->engineNs()))
            busiestSteady = &t;
    }
    std::printf("hour_bench: %zu ticks (%d runs), every frame drawn at %dx%d, seed %llu, best of "
                "%zu passes per tick\n",
                all.size(), runs, width, height, static_cast<unsigned long long>(seed),
                bestOf.size() + 1);
    std::printf("(engine: less the time inside SDL's drawing calls; scene-making ticks apart)\n");
    printDistribution("ticks, engine", engineNs);
    printDistribution("ticks, with SDL's drawing", tickNs);
    printDistribution("frames, engine", engineFrameNs);
    printDistribution("frames, with SDL's drawing", frameNs);
    if (busiest)
        std::printf("busiest tick %.4f ms (engine) at tick %d (%s, %d objects, frame %.4f ms)\n",
                    ms(busiest->engineNs()), busiest->tick, kPlaces[busiest->place],
                    busiest->objects, ms(busiest->frameNs - busiest->sdlNs));
    if (busiestSteady)
        std::printf("busiest tick that uploads no picture %.4f ms (engine) at tick %d (%s, %d "
                    "objects)\n",
                    ms(busiestSteady->engineNs()), busiestSteady->tick,
                    kPlaces[busiestSteady->place], busiestSteady->objects);
    if (busiest && busiest->uploads)
        std::printf("  (the busiest tick hands pixels to the renderer in %d calls)\n",
                    busiest->uploads);
    {
        int ticksWaiting = 0;
        for (const Tick& t : all)
            ticksWaiting += t.decodes > 0;
        const auto& st = engine::Texture::stats();
        std::printf("draws that waited for a decode: %llu pictures in %d ticks, %.1f ms (this "
                    "pass); %s\n",
                    static_cast<unsigned long long>(st.drawDecodes), ticksWaiting, st.drawDecodeMs,
                    paced ? ("paced at 60 Hz, decoding and uploads lent " +
                             std::to_string(static_cast<int>(lentMs)) + " ms of idle frame time")
                                .c_str()
                          : "unpaced");
    }
    if (busiestMaking)
        std::printf("busiest tick that makes a scene %.4f ms (engine) at tick %d (%s)\n",
                    ms(busiestMaking->engineNs()), busiestMaking->tick,
                    kPlaces[busiestMaking->place]);
    std::printf("ticks by place (engine):\n");
    for (auto& [place, v] : byPlace)
        printDistribution((std::string("  ") + kPlaces[place]).c_str(), v);
    std::printf("median tick per live object (engine), by bands of 200 objects:\n");
    for (auto& [band, v] : perObject)
        std::printf("  %5d-%-5d  ticks %-7zu  tick median %.4f ms  per object %.3f us\n",
                    band * 200, band * 200 + 199, v.size(), ms(quantile(byBand[band], 0.5)),
                    quantile(v, 0.5));
    auto bandMedian = [&](int from, int to) -> std::string {
        std::vector<double> v;
        for (int band = from / 200; band <= to / 200; ++band)
            if (auto it = perObject.find(band); it != perObject.end())
                v.insert(v.end(), it->second.begin(), it->second.end());
        if (v.empty()) return "-";
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.3f", quantile(v, 0.5));
        return buf;
    };
    if (busiestWaited) {
        const std::string which =
            waitEvery == 1 ? "every tick" : "one tick in " + std::to_string(waitEvery);
        std::printf("ticks that began a whole frame after the last (%s, as in a window; not in "
                    "the figures above), engine:\n",
                    which.c_str());
        printDistribution("  every place", waitedNs);
        for (auto& [place, v] : waitedByPlace)
            printDistribution((std::string("  ") + kPlaces[place]).c_str(), v);
        std::printf("  busiest %.4f ms at tick %d (%s, %d objects)\n",
                    ms(busiestWaited->engineNs()), busiestWaited->tick,
                    kPlaces[busiestWaited->place], busiestWaited->objects);
    }
    printPhases(phaseTicks);
    std::printf("hour p50=%.4f p99=%.4f max=%.4f perobject_low=%s perobject_high=%s\n",
                ms(quantile(engineNs, 0.5)), ms(quantile(engineNs, 0.99)),
                busiest ? ms(busiest->engineNs()) : 0.0, bandMedian(200, 599).c_str(),
                bandMedian(1400, 1599).c_str());
    return 0;
}
