#pragma once
// Rows of the story screen's lists. The record starts with `g.storyhouses`,
// `g.storypeopletypefirst` and `g.storypeopletype` empty; the story screen replaces them
// with these rows each time it is created.
#include <string>
#include <vector>

namespace storyLists {

/// The 17 house keys of the story street, in order (repeats included).
std::vector<std::string> storyhouses();
/// The 39 person kinds the story starts with, in order.
std::vector<std::string> storypeopletypefirst();
/// "en1", "en2", "en3" followed by the 39 kinds of storypeopletypefirst() (42 rows).
std::vector<std::string> storypeopletype();

}  // namespace storyLists
