/*
 * Turns the command line into an AppOptions record in one pass from left to right. Options that
 * take a value fetch it through two small lambdas in parseOptions(), which move the loop index
 * past it. The first bad argument prints its reason to stderr and ends the parse with nullopt, so
 * a caller never sees a half-filled record. Rules that tie options together are checked after the
 * loop, which lets them come in any order. A repeated option overwrites its earlier value, except
 * --own and --fade-to, which add to their lists.
 */
#include "app/options.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Upper bounds that keep every count inside an int and a frame inside memory.
constexpr long long kMaxFrames = 100'000'000;  // about 19 days of ticks
// At four bytes a pixel, a frame of 8192 x 8192 takes 256 MiB.
constexpr int kMaxSide = 8192;

}  // namespace

const char* usageText() {
    return "usage: game [options]\n"
           "  --headless          run without a window (software rendering)\n"
           "  --frames N          run N ticks (60 per second) and exit\n"
           "  --seed S            seed every random generator (reproducible runs)\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --draw-every-frame  headless: draw every frame, not only the screenshot's (test tooling)\n"
           "  --input FILE        replay timed pointer and key events\n"
           "  --scene NAME        boot, then start in scene NAME instead of the splash screen\n"
           "  --resources DIR     resource folder (default: the one next to the game)\n"
           "  --size WxH          window or headless frame size in pixels (default 960x540)\n"
           "  --trace             also print debug-only trace lines\n"
           "  --report-every N    print a state report line every N ticks and at exit\n"
           "  --exit-on-scene N   quit as soon as scene N is active (start-up timing)\n"
           "  --fade-to T:NAME    at tick T change to scene NAME through the fading loader\n"
           "  --autoplay          play the run by itself (test tooling)\n"
           "  --record FILE       with --autoplay: write its presses as a replay file\n"
           "  --autoplay-until T  autoplay, letting go of the run from tick T on\n"
           "  --write-save        write a save to the data folder and exit (with --own, --coins,\n"
           "                      --scenery, --accept)\n"
           "  --own ROWS          with --write-save: shop rows owned, e.g. 0,3,7\n"
           "  --coins N           with --write-save: the coins held\n"
           "  --scenery ROW       with --write-save: the owned scenery row to start in\n"
           "  --accept            with --write-save: the usage agreement is accepted (analytics\n"
           "                      and ads start at once)\n"

           "  --ads MODE          simulated ads: fill (every load fills), nofill, fail (errors)\n"
           "  --language L        start in language L (a code: en, id, ar)\n";
}

std::optional<AppOptions> parseOptions(int argc, char** argv) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Moves i on to the value, so after a successful call argv[i] is the value and argv[i - 1]
        // the flag. The next argument is taken whatever it looks like: "--scene --trace" names a
        // scene "--trace".
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", flag);
                return nullptr;
            }
            return argv[++i];
        };
        // A whole number in [lo, hi]; anything else is refused with the flag's name.
        auto number = [&](const char* flag, long long lo, long long hi, long long& out) {
            const char* v = value(flag);
            if (!v) return false;
            char* end = nullptr;
            // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE
            // would refuse a good number.
            errno = 0;
            out = std::strtoll(v, &end, 10);
            // An empty value fails on *v, "12x" leaves end at the x, and a number too long for
            // long long sets ERANGE. out has been written even when the number is refused, so
            // callers use it only after true.
            if (!*v || !end || *end || errno == ERANGE || out < lo || out > hi) {
                std::fprintf(stderr, "%s expects a whole number from %lld to %lld, got '%s'\n",
                             flag, lo, hi, v);
                return false;
            }
            return true;
        };
        // Shared by the numeric options. Their upper bounds all fit an int, which is what makes
        // the casts below lossless.
        long long n = 0;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--trace")
            o.trace = true;
        else if (a == "--draw-every-frame")
            o.drawEveryFrame = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--write-save")
            o.writeSave = true;
        else if (a == "--accept")
            o.accept = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--frames") {
            // Zero is allowed and runs no tick; leaving the option out keeps -1, which picks a
            // default instead.
            if (!number("--frames", 0, kMaxFrames, n)) return std::nullopt;
            o.frames = static_cast<int>(n);
        } else if (a == "--report-every") {
            // Starts at 1 because 0 already means no reports, and the frame loop uses the value as
            // a divisor.
            if (!number("--report-every", 1, kMaxFrames, n)) return std::nullopt;
            o.reportEvery = static_cast<int>(n);
        } else if (a == "--autoplay-until") {
            if (!number("--autoplay-until", 1, kMaxFrames, n)) return std::nullopt;
            o.autoplayUntil = static_cast<int>(n);
            // Implies --autoplay, so --record is accepted next to this option alone.
            o.autoplay = true;
        } else if (a == "--coins") {
            // The bound stays below the largest 32-bit int, 2,147,483,647.
            if (!number("--coins", 0, 2'000'000'000, n)) return std::nullopt;
            o.coins = static_cast<int>(n);
        } else if (a == "--scenery") {
            if (!number("--scenery", 0, 999, n)) return std::nullopt;
            o.scenery = static_cast<int>(n);
        } else if (a == "--seed") {
            const char* v = value("--seed");
            if (!v) return std::nullopt;
            char* end = nullptr;
            errno = 0;
            unsigned long long s = std::strtoull(v, &end, 10);
            // strtoull accepts a minus sign and wraps the result, so "-1" would become
            // 18446744073709551615 without the check on the first character.
            if (!*v || *v == '-' || !end || *end || errno == ERANGE) {
                std::fprintf(stderr, "--seed expects a whole number from 0, got '%s'\n", v);
                return std::nullopt;
            }
            o.seed = static_cast<uint64_t>(s);
            // Tells an explicit seed of 0 from no seed at all; main() reseeds only when this is
            // set.
            o.seedGiven = true;
        } else if (a == "--own") {
            const char* v = value("--own");
            if (!v) return std::nullopt;
            std::string_view rest = v;
            // Cuts one row off the front each time round: "0,3,7" gives 0 and leaves "3,7", then
            // 3, then 7, after which rest is empty and the loop ends.
            while (!rest.empty()) {
                size_t comma = rest.find(',');
                std::string part(rest.substr(0, comma));
                char* end = nullptr;
                long row = std::strtol(part.c_str(), &end, 10);
                // The empty test is needed for "0,,3": strtol reads nothing from an empty part and
                // returns 0, which would pass as row 0. An overflowing number is clamped to the
                // limits of long and so fails the range test.
                if (part.empty() || *end || row < 0 || row > 999) {
                    std::fprintf(stderr, "--own expects shop rows like 0,3,7, got '%s'\n", v);
                    return std::nullopt;
                }
                o.ownRows.push_back(static_cast<int>(row));
                rest =
                    comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
            }
        } else if (a == "--screenshot" || a == "--input" || a == "--scene" || a == "--resources" ||
                   a == "--exit-on-scene" || a == "--record") {
            // The argument is evaluated before value() moves i, so the flag's own name is passed.
            // The view a keeps pointing at the flag too, which the selection below relies on.
            const char* v = value(argv[i]);
            if (!v) return std::nullopt;
            if (!*v) {
                std::fprintf(stderr, "%s needs a non-empty value\n", argv[i - 1]);
                return std::nullopt;
            }
            // The last case stands for --resources. An option added to the condition above needs
            // its own case here, or its value would land in the resource folder.
            std::string& dst = a == "--screenshot"      ? o.screenshot
                               : a == "--input"         ? o.input
                               : a == "--scene"         ? o.scene
                               : a == "--exit-on-scene" ? o.exitOnScene
                               : a == "--record"        ? o.record
                                                        : o.resources;
            dst = v;
        } else if (a == "--ads") {
            const char* v = value("--ads");
            if (!v) return std::nullopt;
            std::string_view mode = v;
            if (mode != "fill" && mode != "nofill" && mode != "fail") {
                std::fprintf(stderr, "--ads expects fill, nofill or fail, got '%s'\n", v);
                return std::nullopt;
            }
            o.ads = v;
        } else if (a == "--language") {
            const char* v = value("--language");
            if (!v) return std::nullopt;
            if (!*v) {
                std::fprintf(stderr, "--language needs a non-empty value\n");
                return std::nullopt;
            }
            o.language = v;
        } else if (a == "--fade-to") {
            const char* v = value("--fade-to");
            int tick = 0;
            char name[256] = {0};
            // The width 255 leaves room for the terminator in name. "30:flow_b" converts both
            // parts, while "30:" converts only the tick and is refused. Ticks start at 1 because
            // the frame loop compares them with frameCount() + 1.
            if (!v || std::sscanf(v, "%d:%255s", &tick, name) != 2 || tick < 1) {
                std::fprintf(stderr, "--fade-to expects TICK:SCENE, e.g. 30:flow_b\n");
                return std::nullopt;
            }
            o.fadeTo.emplace_back(tick, name);
        } else if (a == "--size") {
            const char* v = value("--size");
            char tail = 0;
            // Exactly two conversions are wanted: "960x540" gives 2, while "960x540p" also fills
            // tail, gives 3 and is refused.
            if (!v || std::sscanf(v, "%dx%d%c", &o.width, &o.height, &tail) != 2 || o.width < 16 ||
                o.height < 16 || o.width > kMaxSide || o.height > kMaxSide) {
                std::fprintf(stderr, "--size expects WxH from 16x16 to %dx%d, e.g. 960x540\n",
                             kMaxSide, kMaxSide);
                return std::nullopt;
            }
        } else {
            std::fprintf(stderr, "unknown option '%s'\n%s", argv[i], usageText());
            return std::nullopt;
        }
    }
    if (!o.record.empty() && !o.autoplay) {
        std::fprintf(stderr, "--record goes with --autoplay\n");
        return std::nullopt;
    }
    // coins and scenery start at -1, so an explicit 0 still counts as given here.
    if ((!o.ownRows.empty() || o.coins >= 0 || o.scenery >= 0 || o.accept) && !o.writeSave) {
        std::fprintf(stderr, "--own, --coins, --scenery and --accept go with --write-save\n");
        return std::nullopt;
    }
    return o;
}
