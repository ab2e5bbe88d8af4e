/*
 * Supplies the story screen's fixed lists as fresh vectors: the houses from a literal table, the
 * people spelled out from number ranges. Both people lists go through appendRanges, so editing the
 * ranges changes both.
 */
#include "state/story_lists.hpp"

#include <iterator>

namespace storyLists {

namespace {

constexpr const char* kHouses[] = {"house6", "house7", "house5", "house3", "house1", "house2",
                                   "house9", "house8", "house7", "house2", "house9", "house5",
                                   "house3", "house1", "house4", "house2", "house0"};

// Inclusive ranges of person numbers.
struct Range {
    int first, last;
};
// Both ends count, so {4, 8} gives en4 to en8, five kinds; the nine ranges add up to 39.
constexpr Range kFirstPeople[] = {{4, 8},   {10, 10}, {12, 17}, {19, 27}, {30, 30},
                                  {32, 34}, {38, 41}, {43, 46}, {48, 53}};

// Appends without clearing, which lets storypeopletype put its three extra kinds in front.
void appendRanges(std::vector<std::string>& out) {
    for (const Range& r : kFirstPeople)
        for (int n = r.first; n <= r.last; ++n)
            out.push_back("en" + std::to_string(n));
}

}  // namespace

std::vector<std::string> storyhouses() {
    return std::vector<std::string>(std::begin(kHouses), std::end(kHouses));
}

std::vector<std::string> storypeopletypefirst() {
    std::vector<std::string> out;
    appendRanges(out);
    return out;
}

std::vector<std::string> storypeopletype() {
    std::vector<std::string> out{"en1", "en2", "en3"};
    appendRanges(out);
    return out;
}

}  // namespace storyLists
