// Rows the story screen puts into g's story lists.
#include "state/story_lists.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using StringList = std::vector<std::string>;

bool contains(const StringList& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

TEST(StoryLists, Rows_MatchStoryScreenLists) {
    const StringList houses = storyLists::storyhouses();
    // Order and repeats are part of the data: house7, for one, appears twice, so the list must not
    // be sorted or made unique.
    EXPECT_EQ(houses, (StringList{"house6", "house7", "house5", "house3", "house1", "house2",
                                  "house9", "house8", "house7", "house2", "house9", "house5",
                                  "house3", "house1", "house4", "house2", "house0"}));
    const StringList first = storyLists::storypeopletypefirst();
    // en4 to en53 is 50 kinds; without the 11 listed below, 39 remain.
    ASSERT_EQ(first.size(), 39u);
    EXPECT_EQ(first.front(), "en4");
    EXPECT_EQ(first[5], "en10");
    EXPECT_EQ(first[6], "en12");
    EXPECT_EQ(first.back(), "en53");
    for (const char* absent :
         {"en9", "en11", "en18", "en28", "en29", "en31", "en35", "en36", "en37", "en42", "en47"})
        EXPECT_FALSE(contains(first, absent)) << absent;
    const StringList all = storyLists::storypeopletype();
    // The full list is the first three kinds followed by the 39 above. The exact size also makes
    // the begin() + 3 ranges below valid.
    ASSERT_EQ(all.size(), 42u);
    EXPECT_EQ(StringList(all.begin(), all.begin() + 3), (StringList{"en1", "en2", "en3"}));
    EXPECT_EQ(StringList(all.begin() + 3, all.end()), first);
}

}  // namespace
