/*
 * Chooses the analytics settings and writes hits to a file as JSON lines. Tracking calls turn into
 * serialised strings in a queue as they happen, while the environment is added when the queue is
 * sent. Hits recorded before configure() therefore wait and go out under the environment set
 * later.
 */
#include "engine/analytics/json_lines_analytics.hpp"

#include <cstdlib>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/ads/sdk_callbacks.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/resources.hpp"
#include "engine/store/data_folder.hpp"

namespace engine {

namespace {

// True for exactly 12 hexadecimal digits; lowerOnly rejects A to F.
bool hexRun(std::string_view s, bool lowerOnly) {
    if (s.size() != 12) return false;
    for (char c : s) {
        bool digit = c >= '0' && c <= '9';
        bool lower = c >= 'a' && c <= 'f';
        bool upper = c >= 'A' && c <= 'F';
        if (!digit && !lower && !(upper && !lowerOnly)) return false;
    }
    return true;
}

}  // namespace

bool AnalyticsSettings::isProductionEnvironmentId(std::string_view id) {
    // organisation (12) '/' property (12) '/' "launch-" (7) environment (12)
    if (id.size() != 12 + 1 + 12 + 1 + 7 + 12) return false;
    // The length check above keeps these fixed offsets in range. The first part must be lower
    // case, while the other two accept either case.
    return hexRun(id.substr(0, 12), true) && id[12] == '/' && hexRun(id.substr(13, 12), false) &&
           id[25] == '/' && id.substr(26, 7) == "launch-" && hexRun(id.substr(33, 12), false);
}

AnalyticsSettings AnalyticsSettings::load() {
    AnalyticsSettings s;
    // A refused id leaves the earlier choice in place, so a bad override still keeps a good id
    // from the settings file.
    auto take = [&s](const std::string& id, const char* from) {
        if (isProductionEnvironmentId(id)) {
            s.environmentId = id;
            return;
        }
        logError(std::string("AnalyticsSettings: ") + from +
                 ": refused environment id (not a production id); using " + s.environmentId);
    };
    if (auto text = Resources::loadText("settings/analytics", {".json"})) {
        // Malformed text gives a discarded value instead of an exception, and the object test
        // catches it.
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (!doc.is_object()) {
            logError(LogModule::Analytics,
                     "AnalyticsSettings: settings/analytics.json is not a valid JSON object; using "
                     "defaults");
        } else {
            if (auto it = doc.find("environmentId"); it != doc.end() && it->is_string())
                take(it->get<std::string>(), "settings/analytics.json");
            if (auto it = doc.find("file"); it != doc.end() && it->is_string()) {
                if (DataFolder::isSafeName(it->get<std::string>()))
                    s.file = it->get<std::string>();
                else
                    logError(
                        LogModule::Analytics,
                        "AnalyticsSettings: settings/analytics.json: refused file name; using " +
                            s.file);
            }
        }
    } else {
        logWarning(LogModule::Analytics,
                   "AnalyticsSettings: settings/analytics.json is missing; using defaults");
    }
    // Read last so that it wins over the settings file. An empty variable counts as unset.
    if (const char* env = std::getenv(kEnvOverride); env && *env) take(env, kEnvOverride);
    return s;
}

JsonLinesAnalytics::JsonLinesAnalytics(MainThreadQueue& queue, std::string fileName)
    : callbacks_(queue), file_(std::move(fileName)) {}

void JsonLinesAnalytics::start(std::function<void()> onStarted) {
    callbacks_.post(std::move(onStarted));
}

void JsonLinesAnalytics::configure(const std::string& environmentId) {
    environment_ = environmentId;
}

void JsonLinesAnalytics::lifecycleStart(const ContextData& context) {
    // Repeated starts, or a pause without a session, leave no hit, so lifecycle hits alternate
    // between start and pause.
    if (running_) return;
    running_ = true;
    enqueue("lifecycleStart", {}, context);
}

void JsonLinesAnalytics::lifecyclePause() {
    if (!running_) return;
    running_ = false;
    enqueue("lifecyclePause", {}, {});
}

void JsonLinesAnalytics::trackState(const std::string& state, const ContextData& context) {
    enqueue("state", state, context);
}

void JsonLinesAnalytics::trackAction(const std::string& action, const ContextData& context) {
    enqueue("action", action, context);
}

void JsonLinesAnalytics::enqueue(const char* type, const std::string& name,
                                 const ContextData& context) {
    // The ordered type keeps fields in insertion order; the plain json type would sort them by
    // key.
    nlohmann::ordered_json hit;
    hit["seq"] = ++seq_;
    // Seconds of real game time, not the wall clock, so a replayed run writes the same log.
    const Engine* e = Engine::current();
    // Rounds to milliseconds: 1.23456 becomes 1234.56, then 1235, then 1.235. Without an engine
    // the time is 0.
    hit["time"] = e ? std::round(e->time().realtimeSinceStartup() * 1000.0) / 1000.0 : 0.0;
    hit["type"] = type;
    hit["name"] = name;
    nlohmann::ordered_json ctx = nlohmann::ordered_json::object();
    // A key given twice keeps its first position and takes the last value.
    for (const auto& [k, v] : context)
        ctx[k] = v;
    hit["context"] = std::move(ctx);
    // Invalid UTF-8 in a context value is replaced rather than aborting the dump.
    queue_.push_back(hit.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLinesAnalytics::sendQueuedHits() {
    // With no environment set, the hits stay queued.
    if (queue_.empty() || environment_.empty()) return;
    std::string lines;
    // Dumping the id as a JSON string adds the quotes and escapes special characters.
    const std::string env =
        nlohmann::json(environment_).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Dropping the hit's opening brace lets the environment go in front: {"seq":1,...} becomes
    // {"environment":"...","seq":1,...}. The comma is valid because a hit has at least its own
    // fields.
    for (const std::string& hit : queue_) {
        // Stamp the environment the hit is sent under, as a collector would.
        lines += "{\"environment\":" + env + "," + hit.substr(1) + "\n";
    }
    // The queue is emptied only when the append reports success; otherwise the same hits are tried
    // again on the next call.
    if (DataFolder::append(file_, lines)) queue_.clear();
}

}  // namespace engine
