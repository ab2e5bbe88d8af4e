#pragma once
// Scripted input for headless runs (the app's --input FILE) and tests. Text, one event a line:
//
//   # comment; blank lines are ignored
//   <tick> down <x> <y>           the pointer goes down at window pixel (x, y), y down
//   <tick> move <x> <y>           the held pointer moves
//   <tick> up                     the pointer is lifted (where it is)
//   <tick> up <x> <y>             ... after moving to (x, y)
//   <tick> tap <x> <y>            down on <tick>, up on <tick> + 1
//   <tick> touch <id> down|move|up <x> <y>   a further finger (multi-touch), id >= 1
//   <tick> key <name>             key press: down on <tick>, up on <tick> + 1
//   <tick> keydown <name>         key goes down (held until keyup)
//   <tick> keyup <name>
//   <tick> pause | resume         the window is minimised / restored
//   <tick> unfocus | focus        the window loses / regains focus
//   <tick> quit                   the window is closed
//
// <tick> is the engine frame at which the event applies; the first tick is 1. Key names:
// "escape" (also "back"), "space", "return", "left", "a".."z", "0".."9", "f1".."f12".
// A malformed line is logged with its number and skipped.
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/input/input_state.hpp"

namespace engine {

class InputReplay {
public:
    /// Parses replay text; bad lines are logged ("input replay <source>:<line>: ...") and skipped.
    static InputReplay parse(std::string_view text, std::string_view sourceName = "text");
    /// Reads and parses a file; a missing file is logged and gives an empty replay.
    static InputReplay load(const std::filesystem::path& file);

    /// Every event, ordered by tick (file order within a tick).
    const std::vector<InputEvent>& events() const { return events_; }
    /// Events of exactly this tick, in order.
    std::vector<InputEvent> eventsAt(int tick) const;
    /// Number of lines that failed to parse.
    int errorCount() const { return errors_; }
    bool empty() const { return events_.empty(); }

private:
    std::vector<InputEvent> events_;
    int errors_ = 0;
};

}  // namespace engine
