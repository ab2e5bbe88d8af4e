#pragma once
// Placeholder formatting for translated texts.
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// Replaces each "{N}" (N a decimal index below args.size()) with args[N]. Any other brace,
/// including "{N}" past the arguments, "{x}" and a lone "{", is copied unchanged.
std::string formatText(std::string_view pattern, std::span<const std::string> args);

}  // namespace engine
