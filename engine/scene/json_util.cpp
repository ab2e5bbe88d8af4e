/*
 * Turns the JSON parser's exceptions into one log line and nullopt, so callers test a result
 * instead of catching.
 */
#include "engine/scene/json_util.hpp"

#include "engine/core/log.hpp"

namespace engine {

std::optional<nlohmann::json> parseJsonText(std::string_view text, const std::string& source) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        logError(LogModule::Scene, source + ": malformed JSON: " + e.what());
        return std::nullopt;
    }
}

}  // namespace engine
