/*
 * Normalises path separators and strips substrings, working on by-value copies so the caller's
 * strings stay untouched.
 */
#include "utility/Utils/StringUtils.hpp"

#include <algorithm>

namespace Wyvrel::WyvrelCommon::Utils {

std::string StringUtils::ToUnixPath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string StringUtils::RemoveSubstring(std::string source, const std::string& remove) {
    // An empty needle is found at 0 every time and erases nothing, so the loop would never end.
    if (remove.empty()) return source;
    for (;;) {
        const size_t at = source.find(remove);
        if (at == std::string::npos) return source;
        source.erase(at, remove.size());
    }
}

}  // namespace Wyvrel::WyvrelCommon::Utils
