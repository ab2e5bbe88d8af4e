#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace cg {
/// Writes 8-bit straight-alpha RGBA rows as a PNG; false and a log line on failure.
bool savePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h);
}  // namespace cg
