/*
 * Turns a line of UTF-8 in logical order into runs listed from left to right, ready for shaping.
 * bidiRuns drives the path: it decodes to code points, gets a level for each of them, cuts where
 * the level changes, orders the runs and encodes them again. Only whole runs move; the text inside
 * a run stays in logical order. The functions share no state, so each can be used alone.
 */
#include "engine/text/bidi.hpp"

#include <fribidi.h>

#include <algorithm>

namespace engine {

std::u32string decodeUtf8(std::string_view s, std::vector<uint32_t>* offsets) {
    std::u32string out;
    out.reserve(s.size());
    if (offsets) offsets->clear();
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80           ? 1
                     : (c >> 5) == 0x6  ? 2
                     : (c >> 4) == 0xE  ? 3
                     : (c >> 3) == 0x1E ? 4
                                        : 0;
        // The lead byte gives its low bits and each following byte adds six: C3 A9 starts at 3,
        // then (3 << 6) | 0x29 is U+00E9.
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        // A sequence cut off by the end of the text fails here, before a byte past the end is
        // read.
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Stepping over one byte, not the claimed length, keeps what follows a broken lead byte:
        // E2 41 gives U+FFFD and then "A".
        if (!ok) {
            cp = 0xFFFD;
            len = 1;
        }
        if (offsets) offsets->push_back(static_cast<uint32_t>(i));
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::vector<uint8_t> bidiLevels(std::u32string_view text, bool rightToLeft) {
    // Also the result of the early returns: every code point at the base level.
    std::vector<uint8_t> levels(text.size(), rightToLeft ? 1 : 0);
    // Left-to-right text with nothing of another direction in it is all at level 0.
    if (!rightToLeft && std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x590; }))
        return levels;
    if (text.empty()) return levels;
    const auto n = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> out(text.size());
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    // Unless told, the first letter with a direction decides the paragraph's.
    FriBidiParType dir = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &dir, out.data()))
        return levels;  // out of memory: one direction for the whole paragraph
    for (size_t i = 0; i < text.size(); ++i)
        levels[i] = static_cast<uint8_t>(out[i]);
    return levels;
}

std::vector<int> visualOrder(const std::vector<uint8_t>& runLevels) {
    std::vector<int> order(runLevels.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    if (runLevels.empty()) return order;
    // 255 stands for no odd level: the loop below then never runs and the runs keep their logical
    // order. Levels {0, 1, 2, 1} give highest 2 and lowestOdd 1; the pass at 2 turns a single run,
    // the pass at 1 turns the last three, and the order becomes {0, 3, 2, 1}.
    uint8_t highest = 0, lowestOdd = 255;
    for (uint8_t l : runLevels) {
        highest = std::max(highest, l);
        if (l % 2) lowestOdd = std::min(lowestOdd, l);
    }
    // From the highest level down to the lowest odd one, every stretch of runs at that level or
    // higher turns round.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        size_t i = 0;
        while (i < order.size()) {
            // Levels are read through `order`, because earlier passes may have moved the runs
            // already.
            if (runLevels[order[i]] < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < order.size() && runLevels[order[j]] >= level)
                ++j;
            std::reverse(order.begin() + static_cast<long>(i),
                         order.begin() + static_cast<long>(j));
            i = j;
        }
    }
    return order;
}

const char* scriptOf(std::u32string_view run) {
    // The first Arabic or Hebrew code point decides for the whole run, so digits, spaces or Latin
    // letters before it do not matter.
    for (char32_t c : run) {
        if ((c >= 0x600 && c <= 0x6FF) || (c >= 0x750 && c <= 0x77F) ||
            (c >= 0x8A0 && c <= 0x8FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
            (c >= 0xFE70 && c <= 0xFEFF))
            return "Arab";
        if (c >= 0x590 && c <= 0x5FF) return "Hebr";
    }
    return "Latn";
}

std::vector<BidiRun> bidiRuns(std::string_view utf8, bool rightToLeft) {
    const std::u32string text = decodeUtf8(utf8);
    const std::vector<uint8_t> levels = bidiLevels(text, rightToLeft);
    std::vector<std::u32string> runs;
    std::vector<uint8_t> runLevels;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a change of level starts a new run; a change of script does not.
        if (runs.empty() || runLevels.back() != levels[i]) {
            runs.emplace_back();
            runLevels.push_back(levels[i]);
        }
        runs.back() += text[i];
    }
    std::vector<BidiRun> out;
    // The indices from visualOrder refer to the logical lists, so text and level are both looked
    // up by the same i.
    for (int i : visualOrder(runLevels))
        out.push_back({encodeUtf8(runs[i]), runLevels[i] % 2 == 1, scriptOf(runs[i])});
    return out;
}

}  // namespace engine
