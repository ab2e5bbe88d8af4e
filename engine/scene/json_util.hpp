#pragma once
// JSON parsing for data files: errors become one log line naming the file and position.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Parses text; nullopt (logged as "<source>: malformed JSON: ...") on a syntax error.
std::optional<nlohmann::json> parseJsonText(std::string_view text, const std::string& source);

}  // namespace engine
