/*
 * Reports malformed JSON to the log and answers with a plain failure value, so loaders can test a
 * result instead of catching exceptions. parseJson deals with text that is not JSON at all; refuse
 * and readNumbers serve documents that parse but hold the wrong shape.
 */
#include "engine/toolkit/json_read.hpp"

#include <cfloat>
#include <cmath>

#include "engine/core/log.hpp"

namespace engine::toolkit_detail {

std::optional<nlohmann::json> parseJson(std::string_view text, std::string_view what,
                                        const std::string& source) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        logError(LogModule::Toolkit, std::string(what) + " " + source + ": invalid JSON at byte " +
                                         std::to_string(e.byte));
    } catch (const std::exception& e) {
        logError(LogModule::Toolkit,
                 std::string(what) + " " + source + ": invalid JSON (" + e.what() + ")");
    }
    return std::nullopt;
}

bool refuse(std::string_view what, const std::string& source, const std::string& place,
            std::string_view problem) {
    logError(LogModule::Toolkit,
             std::string(what) + " " + source + ": " + place + ": " + std::string(problem));
    return false;
}

// The length must be exactly n. On false, out may be partly written: with n = 3 and [1, 2, null],
// out[0] and out[1] are already set.
bool readNumbers(const nlohmann::json& j, float* out, int n) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) return false;
    for (int i = 0; i < n; ++i) {
        // Beyond the float range a value would read as infinity.
        if (!j[i].is_number() || !(std::fabs(j[i].get<double>()) <= FLT_MAX)) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace engine::toolkit_detail
