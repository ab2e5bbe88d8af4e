#pragma once
// Small helpers shared by the atlas and clip loaders: parse JSON without letting exceptions out
// and report malformed documents with the file and the place.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/math.hpp"

namespace engine::toolkit_detail {

/// Parses text; nullopt (logged as "<what> <source>: invalid JSON at byte N") on error.
std::optional<nlohmann::json> parseJson(std::string_view text, std::string_view what,
                                        const std::string& source);

/// Logs "<what> <source>: <place>: <problem>" and returns false.
bool refuse(std::string_view what, const std::string& source, const std::string& place,
            std::string_view problem);

/// Reads an array of `n` numbers into out; false when it is not one.
bool readNumbers(const nlohmann::json& j, float* out, int n);

}  // namespace engine::toolkit_detail
