#pragma once
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Wyvrel::WyvrelCommon::Utils {

class ArrayUtils {
public:
    /// Grows output by the range and copies the range to its end.
    template <class T>
    static void AddRange(std::vector<T>& output, const std::vector<T>& range) {
        output.insert(output.end(), range.begin(), range.end());
    }
    /// "[a, b, c]" from each element's text form ("[]" when empty); none for no array.
    template <class T>
    static std::optional<std::string> ToDelimitedString(const std::vector<T>* array) {
        if (!array) return std::nullopt;
        std::ostringstream out;
        out << '[';
        for (std::size_t i = 0; i < array->size(); ++i) {
            if (i > 0) out << ", ";
            out << (*array)[i];
        }
        out << ']';
        return out.str();
    }

    ArrayUtils() = delete;
};

}  // namespace Wyvrel::WyvrelCommon::Utils
