#include "engine/core/log.hpp"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    LogSink sink;
};

struct LogState {
    std::mutex mutex;
    std::vector<SinkEntry> sinks;
    int nextId = 1;
#ifdef NDEBUG
    bool debug = false;
#else
    bool debug = true;
#endif
    bool toStderr = true;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void log(LogLevel level, std::string_view message) {
    LogState& s = state();
    std::vector<LogSink> sinks;
    bool toStderr;
    {
        std::lock_guard lock(s.mutex);
        for (auto& e : s.sinks)
            sinks.push_back(e.sink);
        toStderr = s.toStderr;
    }
    if (toStderr) {
        const char* prefix = level == LogLevel::Error     ? "ERROR "
                             : level == LogLevel::Warning ? "WARN  "
                                                          : "";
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

LogSubscription subscribeLog(LogSink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.push_back({id, std::move(sink)});
    return LogSubscription(id);
}

LogSubscription& LogSubscription::operator=(LogSubscription&& o) noexcept {
    if (this != &o) {
        LogSubscription old(id_);
        id_ = o.id_;
        o.id_ = 0;
    }
    return *this;
}

LogSubscription::~LogSubscription() {
    if (!id_) return;
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [this](const SinkEntry& e) { return e.id == id_; });
}

}  // namespace engine
