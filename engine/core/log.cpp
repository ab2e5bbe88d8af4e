/*
 * Sends each log line to stderr and to the subscribed sinks, all from one process-wide state. A
 * sink's entry shares a slot with its Connection, and log() drops entries whose slot reads
 * disconnected before it delivers a line.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct SinkEntry {
    std::shared_ptr<detail::SignalSlot> slot;
    LogSink sink;
};

struct LogState {
    std::mutex mutex;
    std::vector<SinkEntry> sinks;
#ifdef NDEBUG
    bool debug = false;
#else
    bool debug = true;
#endif
    bool toStderr = true;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void log(LogLevel level, std::string_view message) {
    LogState& s = state();
    // Sinks are copied under the lock and called after its release: the mutex is not recursive, so
    // a sink that logs or subscribes would otherwise deadlock.
    std::vector<LogSink> sinks;
    bool toStderr;
    {
        std::lock_guard lock(s.mutex);
        std::erase_if(s.sinks, [](const SinkEntry& e) { return !e.slot->connected; });
        for (auto& e : s.sinks)
            sinks.push_back(e.sink);
        toStderr = s.toStderr;
    }
    if (toStderr) {
        const char* prefix = level == LogLevel::Error     ? "ERROR "
                             : level == LogLevel::Warning ? "WARN  "
                                                          : "";
        // The precision bounds the read, because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    }
    for (auto& sink : sinks)
        sink(level, message);
}

void log(LogLevel level, LogModule module, std::string_view message) {
    std::string line(logPrefix(module));
    line += ": ";
    line += message;
    log(level, line);
}

namespace detail {
// Writes straight to stderr, whatever setLogToStderr chose; sinks do not get this line.
void assertFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "ENGINE_ASSERT failed: %s (%s:%d)\n", condition, file, line);
    std::fflush(stderr);
    std::abort();
}
}  // namespace detail

bool debugLogging() {
    return state().debug;
}
void setDebugLogging(bool on) {
    state().debug = on;
}
void setLogToStderr(bool on) {
    state().toStderr = on;
}

Connection subscribeLog(LogSink sink) {
    LogState& s = state();
    auto slot = std::make_shared<detail::SignalSlot>();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back({slot, std::move(sink)});
    return Connection(slot);
}

}  // namespace engine
