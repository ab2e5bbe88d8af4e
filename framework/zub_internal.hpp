#pragma once
// Shared rule of the attach operations: which layer and order a new display gets.
#include <string>

namespace zub::detail {

/// The layer when it is a sorting layer; otherwise traces `prefix` + layer + `middle` + name +
/// "'. Switching to 'all'." and gives "all".
std::string checklayer(const std::string& layer, const std::string& name, const char* prefix,
                       const char* middle);
/// A requested order other than 0 clamped to the allowed range (no counter change); 0 takes the
/// layer's counter and advances it by `step`, wrapping to the minimum past the range.
int takeorder(const std::string& layer, int order, int step);

}  // namespace zub::detail
