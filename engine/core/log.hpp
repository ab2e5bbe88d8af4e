#pragma once
// Engine log: one line per call, to stderr and to any subscribed sink.
//
// Error policy:
// - Bad data (content, saves, settings, arguments from the game) logs one line (what, which file
//   or key, where) and returns a safe value: null, empty, a default. Never a throw, never an abort.
// - A broken invariant of the engine's own (a slot index, a generation, a phase rule) is a
//   programmer error: ENGINE_ASSERT stops a build without NDEBUG there; otherwise the safe
//   return that follows it runs. Never assert on data.
// - The utility library is the one place that throws (standard exception types).
//
// Every engine line starts with its module's prefix ("PHYSICS: ..."), listed once in kLogPrefixes;
// grep 'PHYSICS:' finds them all. The game's own lines go through log() as written.
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/connection.hpp"

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The engine's modules; each prefixes its lines with its entry of kLogPrefixes.
enum class LogModule : uint8_t {
    Core,
    Routine,
    Scene,
    Render,
    Toolkit,
    Physics,
    Input,
    Audio,
    Tween,
    Text,
    Ui,
    L10n,
    Store,
    Ads,
    Analytics,
    WebView,
    Movie,
    // The app's settings (settings/app.json); its lines have always read "AppInfo: ...".
    AppInfo
};
inline constexpr std::string_view kLogPrefixes[] = {
    "CORE", "ROUTINE", "SCENE", "RENDER", "TOOLKIT", "PHYSICS",   "INPUT",   "AUDIO", "TWEEN",
    "TEXT", "UI",      "L10N",  "STORE",  "ADS",     "ANALYTICS", "WEBVIEW", "MOVIE", "AppInfo"};
/// The prefix of a module's lines, without the colon ("PHYSICS").
constexpr std::string_view logPrefix(LogModule module) {
    return kLogPrefixes[static_cast<size_t>(module)];
}
static_assert(std::size(kLogPrefixes) == static_cast<size_t>(LogModule::AppInfo) + 1);

/// Writes one line at the level, exactly as given. Never throws.
void log(LogLevel level, std::string_view message);
/// Writes "PREFIX: message". Never throws.
void log(LogLevel level, LogModule module, std::string_view message);
inline void logInfo(std::string_view m) {
    log(LogLevel::Info, m);
}
inline void logWarning(std::string_view m) {
    log(LogLevel::Warning, m);
}
inline void logError(std::string_view m) {
    log(LogLevel::Error, m);
}
inline void logInfo(LogModule module, std::string_view m) {
    log(LogLevel::Info, module, m);
}
inline void logWarning(LogModule module, std::string_view m) {
    log(LogLevel::Warning, module, m);
}
inline void logError(LogModule module, std::string_view m) {
    log(LogLevel::Error, module, m);
}

namespace detail {
/// Logs the failed condition with its place and aborts.
[[noreturn]] void assertFailed(const char* condition, const char* file, int line);
}  // namespace detail

/// Whether debug-only logging (the game's trace) is on. Defaults to on in builds without NDEBUG.
bool debugLogging();
/// Turns debug-only logging on or off (tests and the --trace flag).
void setDebugLogging(bool on);
/// Silences the stderr copy of log lines (sinks still receive them).
void setLogToStderr(bool on);

using LogSink = std::function<void(LogLevel, std::string_view)>;

/// Adds a sink that receives every line (on the thread that logs); keep the returned handle
/// alive.
[[nodiscard]] Connection subscribeLog(LogSink sink);

}  // namespace engine

/// Checks an invariant the engine keeps itself (never data). On without NDEBUG; where a release
/// build must then take a safe return, use ENGINE_CHECK_OR_RETURN instead.
#ifdef NDEBUG
#define ENGINE_ASSERT(condition) ((void)0)
#else
#define ENGINE_ASSERT(condition) \
    ((condition) ? (void)0 : ::engine::detail::assertFailed(#condition, __FILE__, __LINE__))
#endif

/// A public entry point's guard on an invariant the engine keeps itself (never data): when
/// `condition` fails it stops a build without NDEBUG (as ENGINE_ASSERT), otherwise logs
/// "PREFIX: message" as an error and returns the value given last (none in a void function):
///   ENGINE_CHECK_OR_RETURN(s.generation == h.generation, LogModule::Tween, "stale handle", {});
#ifdef NDEBUG
#define ENGINE_CHECK_FAILED_(condition) ((void)0)
#else
#define ENGINE_CHECK_FAILED_(condition) \
    ::engine::detail::assertFailed(#condition, __FILE__, __LINE__)
#endif
#define ENGINE_CHECK_OR_RETURN(condition, module, message, ...) \
    do {                                                        \
        if (!(condition)) [[unlikely]] {                        \
            ENGINE_CHECK_FAILED_(condition);                    \
            ::engine::logError(module, message);                \
            return __VA_ARGS__;                                 \
        }                                                       \
    } while (false)
