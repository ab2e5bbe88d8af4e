#include "app/options.hpp"

#include <cstdio>
#include <cstdlib>
#include <string_view>

const char* usageText() {
    return "usage: game [options]\n"
           "  --headless          run without a window (software rendering)\n"
           "  --frames N          run N ticks (60 per second) and exit\n"
           "  --seed S            seed every random generator (reproducible runs)\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --input FILE        replay timed pointer and key events\n"
           "  --scene NAME        start in scene NAME instead of the splash screen\n"
           "  --resources DIR     resource folder (default: the one next to the game)\n"
           "  --size WxH          window or headless frame size in pixels (default 540x960)\n"
           "  --trace             also print debug-only trace lines\n"
           "  --exit-on-scene N   quit as soon as scene N is active (start-up timing)\n"
           "  --fade-to T:NAME    at tick T change to scene NAME through the fading loader\n";
}

std::optional<AppOptions> parseOptions(int argc, char** argv) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", flag);
                return nullptr;
            }
            return argv[++i];
        };
        auto number = [&](const char* flag, long long& out) {
            const char* v = value(flag);
            if (!v) return false;
            char* end = nullptr;
            out = std::strtoll(v, &end, 10);
            if (!end || *end) {
                std::fprintf(stderr, "%s expects a number, got '%s'\n", flag, v);
                return false;
            }
            return true;
        };
        long long n = 0;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--trace")
            o.trace = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--frames") {
            if (!number("--frames", n) || n < 0) return std::nullopt;
            o.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!number("--seed", n)) return std::nullopt;
            o.seed = static_cast<uint64_t>(n);
            o.seedGiven = true;
        } else if (a == "--screenshot" || a == "--input" || a == "--scene" || a == "--resources" ||
                   a == "--exit-on-scene") {
            const char* v = value(argv[i]);
            if (!v) return std::nullopt;
            std::string& dst = a == "--screenshot"      ? o.screenshot
                               : a == "--input"         ? o.input
                               : a == "--scene"         ? o.scene
                               : a == "--exit-on-scene" ? o.exitOnScene
                                                        : o.resources;
            dst = v;
        } else if (a == "--fade-to") {
            const char* v = value("--fade-to");
            int tick = 0;
            char name[256] = {0};
            if (!v || std::sscanf(v, "%d:%255s", &tick, name) != 2 || tick < 1) {
                std::fprintf(stderr, "--fade-to expects TICK:SCENE, e.g. 30:flow_b\n");
                return std::nullopt;
            }
            o.fadeTo.emplace_back(tick, name);
        } else if (a == "--size") {
            const char* v = value("--size");
            if (!v || std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width < 16 ||
                o.height < 16) {
                std::fprintf(stderr, "--size expects WxH, e.g. 540x960\n");
                return std::nullopt;
            }
        } else {
            std::fprintf(stderr, "unknown option '%s'\n%s", argv[i], usageText());
            return std::nullopt;
        }
    }
    return o;
}
