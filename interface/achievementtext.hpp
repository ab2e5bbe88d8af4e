#pragma once
// What the banner and the badge list share about an achievement: whether a number names one,
// and its title and message as one marked-up text.
#include <string>
#include <string_view>

/// True for 1..10 (within the title table); otherwise traces "`who`: ..." and gives false.
bool achievementindexok(int idx, std::string_view who);
/// "<color=#006FBF>" title "</color>\n<size=S>" message "</size>", both translated; the index
/// must have passed achievementindexok.
std::string achievementtext(int idx, std::string_view messagesize);
