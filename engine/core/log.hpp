#pragma once
// Engine log: one line per call, to stderr and to any subscribed sink.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// Writes one line at the level. Never throws.
void log(LogLevel level, std::string_view message);
inline void logInfo(std::string_view m) {
    log(LogLevel::Info, m);
}
inline void logWarning(std::string_view m) {
    log(LogLevel::Warning, m);
}
inline void logError(std::string_view m) {
    log(LogLevel::Error, m);
}

/// Whether debug-only logging (the game's trace) is on. Defaults to on in builds without NDEBUG.
bool debugLogging();
/// Turns debug-only logging on or off (tests and the --trace flag).
void setDebugLogging(bool on);
/// Silences the stderr copy of log lines (sinks still receive them).
void setLogToStderr(bool on);

using LogSink = std::function<void(LogLevel, std::string_view)>;

/// Subscription to the log; unsubscribes when destroyed.
class LogSubscription {
public:
    LogSubscription() = default;
    explicit LogSubscription(int id) : id_(id) {}
    LogSubscription(LogSubscription&& o) noexcept : id_(o.id_) { o.id_ = 0; }
    LogSubscription& operator=(LogSubscription&& o) noexcept;
    LogSubscription(const LogSubscription&) = delete;
    LogSubscription& operator=(const LogSubscription&) = delete;
    ~LogSubscription();

private:
    int id_ = 0;
};

/// Adds a sink that receives every line; keep the returned subscription alive.
[[nodiscard]] LogSubscription subscribeLog(LogSink sink);

}  // namespace engine
