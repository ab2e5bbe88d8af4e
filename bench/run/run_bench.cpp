// The run benchmark: replays a recorded two-minute run of the real game headless and reports
// the mean, median, p99 and busiest tick (no rendering), then draws the frame of the busiest
// tick through the engine beside the raw SDL submission of the same geometry.
//
// Each replay runs in a child process of this same binary, with a fresh data folder, so every
// one starts from the same saved state and the same process-wide game state. Per tick the best
// of the passes is kept: on a shared machine a tick is only ever slowed down by others, so the
// minimum over passes is the closest to its own cost. See bench/run/README.md.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "run_game.hpp"

// Starts copies of this same program as child processes, checks that each one played the recorded
// run to its recorded end, and prints timings only when they did. Without a child option, main
// goes to orchestrate, which spawns the tick passes, takes the per-tick minimum, picks the busiest
// tick from it and then spawns one render pass for that tick. Parent and children share nothing
// but command line options and small text files in a work folder. The order is fixed: the render
// pass and the instruction counts need the tick chosen by the timed passes.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// In milliseconds, and compared with the best-of figures including the first tick, not with any
// single pass.
constexpr double kTickGoalMs = 0.5;
// Upper limit for the engine's median frame time divided by the raw median: 3.3 ms against 3.0 ms
// is 1.10 and meets it.
constexpr double kFrameGoalRatio = 1.2;
// Fields of the report line that show whether the replay still plays the recorded run.
constexpr const char* kSyncFields[] = {"scene", "state", "x", "y", "score", "jumpcount", "endgame"};

// Holds both the user's options and the ones orchestrate passes to its children, since parent and
// child go through the same parse. Zero and the empty string mean "not given" throughout.
struct Options {
    std::string replay = RUN_BENCH_DIR "/run_2min.txt";
    std::string expect;  // default: the replay with .end for .txt
    std::string resources = RUN_BENCH_RESOURCES;
    int passes = 5;
    int renderAt = 0;  // 0: the busiest tick
    int rounds = 15;
    int frames = 20;
    bool window = false;
    bool instructions = false;
    int width = 960, height = 540;
    // When empty, the work folder is a temporary one that is deleted after a complete run.
    std::string keep;
    std::string screenshot;
    // Child modes.
    std::string tickPass, renderPass;
    // orchestrate always passes ticks, taken from the recorded end; main falls back to 7200 when a
    // child is started by hand without it.
    int at = 0, ticks = 0;
    std::vector<int> countAt;
};

// Goes to stdout for --help and to stderr after a bad argument. The child modes (--tick-pass,
// --render-pass, --at, --count-at, --ticks) are parsed but left out here, because orchestrate
// supplies them.
const char* kUsage =
    "usage: run_bench [options]\n"
    "  --replay FILE      recorded presses (default: bench/run/run_2min.txt)\n"
    "  --expect FILE      the report line the recorded run ends on (default: the replay's .end)\n"
    "  --resources DIR    resource folder (default: the build's)\n"
    "  --passes N         timed replays; per tick the best is kept (default 5)\n"
    "  --render-at TICK   draw this tick instead of the busiest\n"
    "  --rounds N         timed rounds of the frame, engine and raw alternating (default 15)\n"
    "  --frames N         frames per round (default 20)\n"
    "  --window           draw in a window (SDL video; without a display: xvfb-run -a)\n"
    "  --size WxH         frame size (default 960x540)\n"
    "  --instructions     also count instructions under callgrind (slow: a few minutes)\n"
    "  --screenshot FILE  write a PNG of the frame it draws (headless)\n"
    "  --keep DIR         keep the passes' logs and results in DIR\n";

// The numbers of a list separated by spaces or commas.
std::vector<double> numbers(std::string text) {
    // Turning commas into spaces lets one extraction loop read both forms: "3,17 20" gives 3, 17,
    // 20. Reading stops at the first word that is not a number, so what follows it is dropped. The
    // text is taken by value because it is changed here.
    std::replace(text.begin(), text.end(), ',', ' ');
    std::vector<double> v;
    std::istringstream in(text);
    double x = 0;
    while (in >> x)
        v.push_back(x);
    return v;
}

// Each option that takes a value moves i on to that value, so the loop's own ++i then lands on the
// next option. Returns nullopt after printing the usage on the first bad argument; --help leaves
// the process at once with status 0.
std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // An empty value is refused as well as a missing one, since an empty string elsewhere
        // means that the option was not given.
        auto text = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return !out.empty();
        };
        // Accepts a whole decimal number from lo to 100,000,000. The upper limit keeps the cast to
        // int within range, and it also catches input too large for long, which strtol turns into
        // the largest long.
        auto number = [&](int& out, int lo) {
            if (i + 1 >= argc) return false;
            char* end = nullptr;
            const long v = std::strtol(argv[++i], &end, 10);
            // The first test refuses an empty argument, the second anything left over after the
            // digits, such as "5x".
            if (!*argv[i] || *end || v < lo || v > 100'000'000) return false;
            out = static_cast<int>(v);
            return true;
        };
        bool ok = true;
        if (a == "--replay")
            ok = text(o.replay);
        else if (a == "--expect")
            ok = text(o.expect);
        else if (a == "--resources")
            ok = text(o.resources);
        else if (a == "--keep")
            ok = text(o.keep);
        else if (a == "--screenshot")
            ok = text(o.screenshot);
        else if (a == "--passes")
            ok = number(o.passes, 1);
        else if (a == "--render-at")
            ok = number(o.renderAt, 1);
        else if (a == "--rounds")
            ok = number(o.rounds, 1);
        else if (a == "--frames")
            ok = number(o.frames, 1);
        else if (a == "--window")
            o.window = true;
        else if (a == "--instructions")
            o.instructions = true;
        else if (a == "--size") {
            // tail catches extra characters: "960x540" fills two fields and passes, while
            // "960x540p" fills three and is refused.
            char tail = 0;
            ok = i + 1 < argc &&
                 std::sscanf(argv[++i], "%dx%d%c", &o.width, &o.height, &tail) == 2 &&
                 o.width >= 16 && o.height >= 16 && o.width <= 8192 && o.height <= 8192;
        } else if (a == "--tick-pass")
            ok = text(o.tickPass);
        else if (a == "--render-pass")
            ok = text(o.renderPass);
        else if (a == "--at")
            ok = number(o.at, 1);
        else if (a == "--count-at") {
            // Read as doubles by the shared helper, then cut to whole tick numbers.
            std::string list;
            ok = text(list);
            for (const double t : numbers(list))
                o.countAt.push_back(static_cast<int>(t));
        }
        else if (a == "--ticks")
            ok = number(o.ticks, 1);
        else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else
            ok = false;
        if (!ok) {
            // i may have moved on by now, so this names the value when the value was bad, and the
            // option itself when its value was missing.
            std::fprintf(stderr, "run_bench: bad argument '%s'\n%s", argv[i], kUsage);
            return std::nullopt;
        }
    }
    if (o.expect.empty()) {
        // Done after the loop so that it follows a --replay given anywhere on the line:
        // run_2min.txt leads to run_2min.end in the same folder.
        fs::path e = o.replay;
        o.expect = e.replace_extension(".end").string();
    }
    return o;
}

// name=value of a report line; empty when the field is not there.
std::string field(const std::string& line, const std::string& name) {
    std::istringstream in(line);
    std::string word;
    // The name must be followed directly by '=', so looking for "x" does not match a longer name
    // that begins with x. The size test comes first because it keeps the index of the '=' inside
    // the word. Values end at white space, so one with a space in it would be cut short.
    while (in >> word)
        if (word.size() > name.size() && word.compare(0, name.size(), name) == 0 &&
            word[name.size()] == '=')
            return word.substr(name.size() + 1);
    return {};
}

// The outcome of one finished process. At most one of exitCode and signal is set by the wait; the
// other keeps its default, which is why describe and the checks look at signal first.
struct Child {
    bool ran = false;      // the process could be started
    int exitCode = -1;     // when it exited
    int signal = 0;        // when a signal ended it
    std::string log;       // its stdout and stderr
};

// Runs this binary (or a tool wrapping it) with a fresh data folder; waits for it.
Child spawn(const std::vector<std::string>& args, const fs::path& dataDir, const fs::path& log) {
    Child c;
    c.log = log.string();
    std::error_code ec;
    // Errors are ignored here, as the folder usually does not exist yet; failing to create it on
    // the next line throws instead.
    fs::remove_all(dataDir, ec);  // a kept folder of an earlier run would hold its progress
    fs::create_directories(dataDir);
    std::vector<std::string> env;
    // The inherited GAME_DATA_DIR is left out so that the child's environment has just the one
    // added below. 14 is the length of the name with its '='.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "GAME_DATA_DIR=", 14) != 0) env.emplace_back(*e);
    env.push_back("GAME_DATA_DIR=" + dataDir.string());
    // These hold bare pointers into args and env, so neither list may change from here until the
    // process has been started. Both need the closing null that the spawn call uses to find their
    // end.
    std::vector<char*> argv, envp;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // The order matters: stdout is opened on the log first, then stderr is made a copy of it, so
    // both write to one file through a shared position.
    posix_spawn_file_actions_addopen(&fa, 1, c.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    pid_t pid = 0;
    // The p variant searches PATH, which lets a tool be given by its bare name, as with valgrind.
    // It returns the error number instead of setting errno, hence strerror(err).
    const int err = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (err != 0) {
        std::fprintf(stderr, "run_bench: cannot start %s: %s\n", argv[0], std::strerror(err));
        return c;
    }
    c.ran = true;
    int status = 0;
    // A signal that reaches the parent can interrupt the wait; it is then simply repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) c.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) c.signal = WTERMSIG(status);
    return c;
}

std::string describe(const Child& c) {
    if (!c.ran) return "could not be started";
    if (c.signal) return std::string("was killed by signal ") + strsignal(c.signal);
    return "exited with status " + std::to_string(c.exitCode);
}

// What one timed replay left behind: the process outcome from spawn and the contents of its result
// file from readTickPass.
struct TickPass {
    Child child;
    std::vector<double> ms;  // per tick, in tick order
    int firstTick = 0;
    int crashTick = 0;  // 0: the runner never crashed
    std::string end;    // the report line after the last tick
};

// Reads a file of lines of the form "t TICK NANOSECONDS", "crash TICK" and "end REPORT". A file
// that cannot be opened gives an empty pass, which syncProblems then reports as a run that stopped
// at tick 0.
TickPass readTickPass(const fs::path& file) {
    TickPass p;
    std::ifstream in(file);
    std::string kind;
    while (in >> kind) {
        if (kind == "t") {
            int tick = 0;
            long long ns = 0;
            in >> tick >> ns;
            // Only the first tick number is kept; later ones are worked out as firstTick plus the
            // index, which relies on the ticks being written in order without gaps.
            if (p.ms.empty()) p.firstTick = tick;
            // Nanoseconds to milliseconds: 250000 becomes 0.25.
            p.ms.push_back(static_cast<double>(ns) / 1e6);
        } else if (kind == "crash") {
            in >> p.crashTick;
        } else {
            // The rest of the line is read whole, because a report contains spaces. Lines of an
            // unknown kind are consumed here too and ignored.
            std::string rest;
            std::getline(in, rest);
            const size_t from = rest.find_first_not_of(' ');
            if (kind == "end" && from != std::string::npos) p.end = rest.substr(from);
        }
    }
    return p;
}

// Why a child's run is not the recorded run; empty when it is.
std::vector<std::string> syncProblems(const Child& c, int ticksReached, int crashTick,
                                      const std::string& end, const std::string& expect,
                                      int ticks) {
    std::vector<std::string> why;
    // An abnormal end is reported alone: the checks below would only add consequences of it, such
    // as a short run or a missing report line.
    if (c.signal || c.exitCode != 0) {
        why.push_back("the replay " + describe(c) + " at about tick " +
                      std::to_string(ticksReached) + " of " + std::to_string(ticks) +
                      " (log: " + c.log + "; a crash that no gameplay change explains is a bug)");
        return why;
    }
    if (ticksReached < ticks)
        why.push_back("the game quit at tick " + std::to_string(ticksReached) + " of " +
                      std::to_string(ticks));
    // A crash counts as a change only if the recorded end has a state other than 80 and endgame=0.
    // With any other recorded end, a crash is accepted here and the field comparison below
    // decides.
    if (crashTick > 0 && field(expect, "state") != "80" && field(expect, "endgame") == "0")
        why.push_back("the runner crashed at tick " + std::to_string(crashTick) +
                      "; in the recorded run it never did");
    std::string differ;
    for (const char* name : kSyncFields) {
        // A field missing from either line is skipped, so a recorded end without it can still be
        // used. Values are compared as text: "1" and "1.0" would count as different.
        const std::string want = field(expect, name), got = field(end, name);
        if (!want.empty() && !got.empty() && want != got)
            differ += std::string(differ.empty() ? "" : ", ") + name + " " + got + " (recorded " +
                      want + ")";
    }
    if (!differ.empty())
        why.push_back("at the end: " + differ);
    // With no report line every field above comes back empty and nothing differs, so without this
    // check such a run would pass as unchanged.
    if (end.empty()) why.push_back("no report line at the end");
    return why;
}

// Also used for the frame timings of the render pass, where the values are per round instead of
// per tick.
struct Stats {
    double mean = 0, median = 0, p99 = 0, max = 0;
    int maxAt = 0;  // index of the busiest
};

// Sorts a copy and keeps v in its own order, because maxAt must be a position in v for callers to
// turn it into a tick number. An empty list gives all zeros.
Stats stats(const std::vector<double>& v) {
    Stats s;
    if (v.empty()) return s;
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double x : v)
        sum += x;
    s.mean = sum / static_cast<double>(v.size());
    const size_t n = sorted.size();
    // An even count takes the mean of the two middle values: 1, 2, 4, 9 gives 3.
    s.median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    // Nearest rank: with 150 values, 148.5 rounds up to rank 149, index 148. With few values this
    // is simply the largest. For n of at least 1 the rank is at least 1, so the index cannot wrap
    // below zero.
    s.p99 = sorted[static_cast<size_t>(std::ceil(0.99 * static_cast<double>(n))) - 1];
    // Of equal maxima the earliest wins.
    s.maxAt = static_cast<int>(std::max_element(v.begin(), v.end()) - v.begin());
    s.max = v[static_cast<size_t>(s.maxAt)];
    return s;
}

// Returns the last line starting with "report ", so later reports in the file win over earlier
// ones. A missing file and a file without such a line both give an empty string.
std::string readLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line))
        if (line.rfind("report ", 0) == 0) last = line;
    return last;
}

// Splits each line at its first space into key and value, so a value may itself be a list, like
// the timings under engine_ms. A repeated key keeps its last value, and a line without a space is
// skipped.
std::map<std::string, std::string> readKeys(const fs::path& file) {
    std::map<std::string, std::string> keys;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const size_t sp = line.find(' ');
        if (sp != std::string::npos) keys[line.substr(0, sp)] = line.substr(sp + 1);
    }
    return keys;
}

// Instructions of the summary line of a callgrind dump; -1 when there is none.
long long callgrindTotal(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    // Takes the first line of either kind and the first number after its colon.
    while (std::getline(in, line))
        if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0)
            return std::atoll(line.c_str() + line.find(':') + 1);
    return -1;
}

// The first number in /proc/loadavg is the load average over one minute. It stays 0 when the file
// cannot be read.
std::string machine() {
    std::ifstream in("/proc/loadavg");
    double load = 0;
    in >> load;
    char buf[160];
    std::snprintf(buf, sizeof buf, "%u cores, load %.1f", std::thread::hardware_concurrency(),
                  load);
    return buf;
}

// Status 2 is a child that could not set up (no renderer, an unreadable replay, a missing
// resource folder): say so with the end of its log, not as a changed run.
bool setupFailed(const Child& c) {
    // Only a process that never started or one that exited with 2 goes on to the message. Other
    // failures return false and are left to syncProblems, which describes them as a problem of the
    // replay.
    if (c.ran && (c.signal || c.exitCode != 2)) return false;
    std::fprintf(stderr, "run_bench: a pass %s; the end of its log (%s):\n", describe(c).c_str(),
                 c.log.c_str());
    std::ifstream in(c.log);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    // Starts at the eighth line from the end: 20 lines print from index 12. The size is tested
    // first because it is unsigned and a shorter log would wrap around.
    for (size_t i = lines.size() > 8 ? lines.size() - 8 : 0; i < lines.size(); ++i)
        std::fprintf(stderr, "  %s\n", lines[i].c_str());
    return true;
}

// Only prints; the callers return status 3 themselves, which keeps a changed run apart from the
// setup errors that return 2.
void failSync(const std::vector<std::string>& why, const std::string& replay) {
    std::printf("\nThe replay no longer plays the recorded run:\n");
    for (const auto& w : why)
        std::printf("  - %s\n", w.c_str());
    std::printf(
        "Gameplay has changed since %s was recorded, so its figures would measure another run.\n"
        "Re-record it: bench/run/measure.sh --record (see bench/run/README.md).\n",
        replay.c_str());
}

// Runs the whole benchmark in the parent: checks the inputs, times the passes, prints the table,
// renders the chosen tick and optionally counts instructions. Returns 2 when something could not
// be set up, 3 when the replay no longer matches, and 0 otherwise. Missing a goal is only printed
// and does not change the status.
int orchestrate(const Options& o) {
    // Must come before the first output to stdout, as setvbuf is only allowed on a stream that has
    // not been used.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // lines in order with stderr's, piped or not
    std::error_code ec;
    if (!fs::is_regular_file(o.replay, ec)) {
        std::fprintf(stderr, "run_bench: no replay at %s (record one: bench/run/README.md)\n",
                     o.replay.c_str());
        return 2;
    }
    const std::string expect = readLine(o.expect);
    if (expect.empty()) {
        std::fprintf(stderr,
                     "run_bench: no recorded end in %s: re-record (bench/run/measure.sh --record)\n",
                     o.expect.c_str());
        return 2;
    }
    const int ticks = std::atoi(field(expect, "tick").c_str());
    // The table splits off the first tick, so at least one more is needed for the figures after
    // it.
    if (ticks < 2) {
        std::fprintf(stderr, "run_bench: %s has no tick=N of 2 or more\n", o.expect.c_str());
        return 2;
    }

    if (o.window && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "run_bench: --window needs a display; without one: xvfb-run -a\n");
        return 2;
    }

    fs::path work;
    if (!o.keep.empty()) {
        work = o.keep;
        fs::create_directories(work, ec);
    } else {
        // mkdtemp replaces the six X in place, so it needs a writable string, and the folder's
        // real name is known only after the call.
        std::string tmpl = (fs::temp_directory_path() / "run_bench.XXXXXX").string();
        if (!mkdtemp(tmpl.data())) {
            std::perror("run_bench: mkdtemp");
            return 2;
        }
        work = tmpl;
    }
    // Asks the system for the running binary instead of using argv[0], which may be a bare name
    // found through PATH.
    const std::string self = fs::canonical("/proc/self/exe").string();
    // Every child gets the same replay, resources, length and frame size, so that the timed,
    // rendered and counted runs are the same run.
    std::vector<std::string> common = {"--replay",    o.replay,
                                       "--resources", o.resources,
                                       "--ticks",     std::to_string(ticks),
                                       "--size",      std::to_string(o.width) + "x" +
                                                     std::to_string(o.height)};
    // The shared options go at the end. For callgrind this places them after the program's name,
    // where valgrind hands them on to the program instead of reading them itself.
    auto withCommon = [&](std::vector<std::string> args) {
        args.insert(args.end(), common.begin(), common.end());
        return args;
    };

    std::printf("run_bench: %s, %d ticks (%.0f s of play), %d passes, %dx%d\n", o.replay.c_str(),
                ticks, ticks / 60.0, o.passes, o.width, o.height);
    std::printf("machine: %s%s\n", machine().c_str(),
                " (shared machines slow ticks down at random: compare the best-of figures)");

    // Ticks, headless, nothing drawn.
    std::vector<TickPass> passes;
    std::vector<std::string> problems;
    for (int p = 0; p < o.passes; ++p) {
        const fs::path out = work / ("ticks" + std::to_string(p + 1) + ".txt");
        const Child c =
            spawn(withCommon({self, "--tick-pass", out.string()}),
                  work / ("data" + std::to_string(p + 1)),
                  work / ("ticks" + std::to_string(p + 1) + ".log"));
        // Comes before the sync check, so that a setup failure is not reported as changed
        // gameplay.
        if (setupFailed(c)) return 2;
        TickPass pass = readTickPass(out);
        pass.child = c;
        for (auto& w : syncProblems(c, static_cast<int>(pass.ms.size()), pass.crashTick, pass.end,
                                    expect, ticks))
            problems.push_back("pass " + std::to_string(p + 1) + ": " + w);
        passes.push_back(std::move(pass));
        // One bad pass is enough: any problem discards all figures below, so further passes would
        // be wasted time.
        if (!problems.empty()) break;
    }
    if (!problems.empty()) {
        failSync(problems, o.replay);
        std::printf("(logs kept in %s)\n", work.string().c_str());
        return 3;
    }

    // The first tick is the scene's start (every object's Start, the fade-in from white over a
    // still frame): it is reported on its own, and the busiest moment is looked for after it.
    std::printf("\ntick (ms)      mean    median  p99     busiest @ tick   after the first @ tick\n");
    const int first = passes.front().firstTick;
    // A start value larger than any real time, so the first pass replaces every entry.
    std::vector<double> best(passes.front().ms.size(), 1e300);
    // Prints one table row and returns the figures without the first tick. Skipping an element is
    // possible because syncProblems has refused passes shorter than the recorded run, which has
    // two ticks or more.
    auto row = [&](const std::string& name, const std::vector<double>& ms) {
        const Stats s = stats(ms);
        const Stats play = stats(std::vector<double>(ms.begin() + 1, ms.end()));
        char busiest[48];
        std::snprintf(busiest, sizeof busiest, "%.4f @ %d", s.max, first + s.maxAt);
        std::printf("%-14s %-7.4f %-7.4f %-7.4f %-16s %.4f @ %d\n", name.c_str(), s.mean, s.median,
                    s.p99, busiest, play.max, first + 1 + play.maxAt);
        return play;
    };
    for (size_t p = 0; p < passes.size(); ++p) {
        row("pass " + std::to_string(p + 1), passes[p].ms);
        // The minimum is taken tick by tick, not pass by pass: a tick of 0.9 ms in one pass and
        // 0.3 ms in another counts as 0.3, so the best row can be lower than every single pass.
        for (size_t i = 0; i < best.size(); ++i)
            best[i] = std::min(best[i], passes[p].ms[i]);
    }
    const Stats b = stats(best);
    const Stats play = row("best of " + std::to_string(passes.size()), best);
    // play leaves out the first element, so its index is one short: with first = 1 and play.maxAt
    // = 41 the tick is 43.
    const int busiest = first + 1 + play.maxAt;
    // Holds indices into best, starting at 1 to leave out the first tick; adding first gives the
    // tick number.
    std::vector<int> order(best.size() - 1);
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i + 1);
    const size_t top = std::min<size_t>(6, order.size());
    // Only the first top entries are in order afterwards, so nothing may read order beyond them.
    // top is less than 6 for a very short run.
    std::partial_sort(order.begin(), order.begin() + static_cast<long>(top), order.end(),
                      [&](int x, int y) { return best[x] > best[y]; });
    std::printf("busiest after the first (best of %zu):", passes.size());
    for (size_t i = 0; i < top; ++i)
        std::printf(" %d (%.3f)", first + order[i], best[order[i]]);
    std::printf("\ngoal: busiest tick <= %.1f ms: %s (%.3f ms at tick %d)", kTickGoalMs,
                b.max <= kTickGoalMs ? "met" : "NOT met", b.max, first + b.maxAt);
    // When the first tick is the slowest it decides the goal above, so a second verdict is given
    // for the rest of the run.
    if (b.maxAt == 0)
        std::printf("; after the first tick: %s (%.3f ms at tick %d)",
                    play.max <= kTickGoalMs ? "met" : "NOT met", play.max, busiest);
    std::printf("\n");

    // The frame of the busiest moment.
    const int at = o.renderAt > 0 ? o.renderAt : busiest;
    std::vector<std::string> renderArgs = {self, "--render-pass", (work / "render.txt").string(),
                                           "--at", std::to_string(at),
                                           "--rounds", std::to_string(o.rounds),
                                           "--frames", std::to_string(o.frames)};
    // Only the render pass gets --window; the timed passes are always started without it.
    if (o.window) renderArgs.push_back("--window");
    if (!o.screenshot.empty()) {
        renderArgs.push_back("--screenshot");
        renderArgs.push_back(fs::absolute(o.screenshot).string());
    }
    const Child rc = spawn(withCommon(renderArgs), work / "data_render", work / "render.log");
    if (setupFailed(rc)) return 2;
    auto keys = readKeys(work / "render.txt");
    const std::string renderEnd = keys.count("end") ? keys["end"] : "";
    const int renderCrash = keys.count("crash") ? std::atoi(keys["crash"].c_str()) : 0;
    // The render file has no list of ticks, so a report line is taken as proof that the run
    // reached its end. Without one, the tick to be drawn is the best guess at how far it came.
    auto renderProblems =
        syncProblems(rc, renderEnd.empty() ? at : ticks, renderCrash, renderEnd, expect, ticks);
    if (!renderProblems.empty()) {
        for (auto& w : renderProblems)
            w = "the frame's run: " + w;
        failSync(renderProblems, o.replay);
        std::printf("(logs kept in %s)\n", work.string().c_str());
        return 3;
    }
    const Stats eng = stats(numbers(keys["engine_ms"])), raw = stats(numbers(keys["raw_ms"]));
    // Stats has no minimum, so the lists are read again to find the fastest round.
    std::vector<double> engMin = numbers(keys["engine_ms"]), rawMin = numbers(keys["raw_ms"]);
    const double engBest = *std::min_element(engMin.begin(), engMin.end());
    const double rawBest = *std::min_element(rawMin.begin(), rawMin.end());
    std::printf("\nframe at tick %s, %s, %s (%s): %s renderers drawn, %s SDL_RenderGeometry "
                "calls, %s camera clears, %s triangles, %s vertices, %s textures\n",
                keys["tick"].c_str(), keys["output"].c_str(),
                o.window ? "in a window" : "headless", keys["renderer"].c_str(),
                keys["renderers"].c_str(), keys["calls"].c_str(), keys["fills"].c_str(),
                keys["triangles"].c_str(), keys["vertices"].c_str(), keys["textures"].c_str());
    if (keys["lines"] != "0")
        std::printf("  %s debug lines are drawn by the engine only (SDL lines, not replayed)\n",
                    keys["lines"].c_str());
    // The key is tested with count first, because reading a missing key with [] would add it with
    // an empty value. -1 means that the pixels could not be compared, which is not the same as a
    // difference.
    if (keys.count("differ"))
        std::printf("  raw replay draws the same pixels: %s\n",
                    keys["differ"] == "0"    ? "yes"
                    : keys["differ"] == "-1" ? "could not read back"
                                             : ("NO, " + keys["differ"] + " differ").c_str());
    if (keys.count("screenshot"))
        std::printf("  screenshot %s: %s\n", o.screenshot.c_str(), keys["screenshot"].c_str());
    std::printf("frame (ms)     median  best    (%d rounds of %d frames)\n", o.rounds, o.frames);
    std::printf("engine         %-7.3f %.3f\n", eng.median, engBest);
    std::printf("raw            %-7.3f %.3f\n", raw.median, rawBest);
    // The goal uses the medians; the ratio of the best rounds is printed beside it for comparison
    // only.
    const double ratio = raw.median > 0 ? eng.median / raw.median : 0;
    std::printf("ratio          %-7.3f %.3f\n", ratio, rawBest > 0 ? engBest / rawBest : 0);
    std::printf("goal: frame <= %.1fx raw: %s (%.2fx)\n", kFrameGoalRatio,
                ratio <= kFrameGoalRatio ? "met" : "NOT met", ratio);

    // Instructions do not depend on the load: counted for the first tick and the busiest
    // candidates, they tell a tick that is busy from one that was slowed down.
    if (o.instructions) {
        std::vector<int> counted = {first};
        for (size_t i = 0; i < top; ++i)
            counted.push_back(first + order[i]);
        // A tick chosen with --render-at may not be among the busiest, and without this test the
        // usual choice would be listed twice.
        if (std::find(counted.begin(), counted.end(), at) == counted.end()) counted.push_back(at);
        // The dumps are numbered in the order the run reaches the ticks, so the list must ascend
        // for the index arithmetic below to match.
        std::sort(counted.begin(), counted.end());
        std::string list;
        for (int t : counted)
            list += (list.empty() ? "" : ",") + std::to_string(t);
        const fs::path cg = work / "callgrind.out";
        // --instr-atstart=no starts with counting switched off, so whatever runs before it is
        // switched on stays out of the totals.
        const Child vc = spawn(withCommon({"valgrind", "--tool=callgrind", "--instr-atstart=no",
                                           "--dump-instr=no", "--callgrind-out-file=" + cg.string(),
                                           self, "--tick-pass", (work / "ticks_cg.txt").string(),
                                           "--count-at", list}),
                               work / "data_cg", work / "callgrind.log");
        // Dumps in order: before each counted tick, the tick itself, and after the last.
        std::vector<long long> dumps;
        // For ticks 1, 43 and 900 there are 7 dumps: files .2, .4 and .6 hold the ticks
        // themselves, the odd ones the stretches between. As dumps starts at 0, tick i is at 2 * i
        // + 1, so 43 (i = 1) is dumps[3], file .4.
        for (size_t i = 1; i <= 2 * counted.size() + 1; ++i)
            dumps.push_back(callgrindTotal(cg.string() + "." + std::to_string(i)));
        // A single missing dump spoils the average and the numbering, so it fails the whole count.
        // The timings are already printed, and the status stays 0.
        const bool ok = vc.exitCode == 0 &&
                        std::none_of(dumps.begin(), dumps.end(), [](long long d) { return d < 0; });
        if (!ok) {
            std::printf("\ninstructions: the callgrind run failed (%s; log %s)\n",
                        describe(vc).c_str(), vc.log.c_str());
        } else {
            long long all = 0;
            for (long long d : dumps)
                all += d;
            std::printf("\ninstructions (callgrind): %.3g per tick on average; by tick:",
                        static_cast<double>(all) / ticks);
            for (size_t i = 0; i < counted.size(); ++i)
                std::printf(" %d %.3g%s", counted[i], static_cast<double>(dumps[2 * i + 1]),
                            i + 1 < counted.size() ? "," : "\n");
        }
    }
    if (o.keep.empty()) fs::remove_all(work, ec);
    return 0;
}

}  // namespace

// Chooses between parent and child by whether a result file was named for a pass. A bad argument
// returns 2, the status that setupFailed recognises when the process is a child.
int main(int argc, char** argv) {
    auto parsed = parse(argc, argv);
    if (!parsed) return 2;
    const Options& o = *parsed;
    RunSetup setup;
    setup.replay = o.replay;
    setup.resources = o.resources;
    // 7200 ticks are two minutes at the 60 ticks per second that orchestrate uses to print the
    // length of play.
    setup.ticks = o.ticks > 0 ? o.ticks : 7200;
    setup.width = o.width;
    setup.height = o.height;
    setup.window = o.window;
    setup.screenshot = o.screenshot;
    if (!o.tickPass.empty()) return runTickPass(setup, o.tickPass, o.countAt);
    if (!o.renderPass.empty()) return runRenderPass(setup, o.renderPass, o.at, o.rounds, o.frames);
    return orchestrate(o);
}
