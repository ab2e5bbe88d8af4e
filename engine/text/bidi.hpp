#pragma once
// Bidirectional order (FriBidi) and the script of a run, for laying out lines that mix
// right-to-left and left-to-right writing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Code points of UTF-8 text; a malformed byte reads as U+FFFD. `offsets`, when given, gets the
/// byte offset of each code point.
std::u32string decodeUtf8(std::string_view utf8, std::vector<uint32_t>* offsets = nullptr);
/// UTF-8 of code points.
std::string encodeUtf8(std::u32string_view text);

/// The embedding level of each code point of a paragraph (even: left to right, odd: right to
/// left). Its base direction is right to left when `rightToLeft` is set, else that of its first
/// letter with a direction (left to right when it has none).
std::vector<uint8_t> bidiLevels(std::u32string_view paragraph, bool rightToLeft);

/// The visual order of consecutive runs with these levels: the indices, left to right.
std::vector<int> visualOrder(const std::vector<uint8_t>& runLevels);

/// The ISO 15924 tag the shaper is told for a run: "Arab" for Arabic letters, "Hebr" for
/// Hebrew, else "Latn".
const char* scriptOf(std::u32string_view run);

/// A line of plain text cut into runs of one level, in visual order (what a layout shapes).
struct BidiRun {
    std::string text;  // logical order
    bool rightToLeft = false;
    const char* script = "Latn";
};
std::vector<BidiRun> bidiRuns(std::string_view utf8, bool rightToLeft);

}  // namespace engine
