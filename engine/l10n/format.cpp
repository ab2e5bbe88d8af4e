/*
 * Expands numbered placeholders in one left-to-right pass over the pattern, so braces inside an
 * inserted argument are not expanded again.
 */
#include "engine/l10n/format.hpp"

namespace engine {

std::string formatText(std::string_view pattern, std::span<const std::string> args) {
    std::string out;
    out.reserve(pattern.size());
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '{') {
            size_t j = i + 1;
            size_t index = 0;
            bool digits = false;
            // Nine digits cannot overflow size_t and are more than any text needs.
            while (j < pattern.size() && j - i <= 9 && pattern[j] >= '0' && pattern[j] <= '9') {
                index = index * 10 + static_cast<size_t>(pattern[j] - '0');
                digits = true;
                ++j;
            }
            // With two arguments "{1}" inserts args[1], while "{2}" fails the index test: its
            // brace is copied below and the rest follows as plain characters.
            if (digits && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace engine
