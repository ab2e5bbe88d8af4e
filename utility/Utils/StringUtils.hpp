#pragma once
#include <string>

namespace Wyvrel::WyvrelCommon::Utils {

class StringUtils {
public:
    /// Every "\" turned into "/".
    static std::string ToUnixPath(std::string path);
    /// Removes the first occurrence of `remove` until nothing changes, so occurrences made by a
    /// removal go too ("aabb" less "ab" is "").
    static std::string RemoveSubstring(std::string source, const std::string& remove);

    StringUtils() = delete;
};

}  // namespace Wyvrel::WyvrelCommon::Utils
