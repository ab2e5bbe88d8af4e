/*
 * Turns scripted input text into a list of events ordered by tick and hands out those of one tick.
 * load reads a whole file and passes it to parse, which cuts the text into lines and words and has
 * parseLine turn each line into one or two events. A line that fails adds to the error count
 * instead of the list. parse sorts the list last, and eventsAt needs that order for its binary
 * search.
 */
#include "engine/input/input_replay.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.hpp"

namespace engine {

namespace {

// The returned views point into the caller's text, which must outlive them. A '\r' counts as a
// blank, so files with CRLF line ends give the same words.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r')
            ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool toInt(std::string_view s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // Requiring the end of the word rejects "12x" and "1.5"; a number too large for int fails
    // through ec.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Finite only: from_chars also reads "nan" and "inf", which no pointer position can be.
bool toFloat(std::string_view s, float& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// A press ("tap", "key") also lifts on the next tick, which must still be an int.
constexpr int kMaxTick = INT_MAX - 1;

bool toPoint(const std::vector<std::string_view>& w, size_t at, Vec2& out) {
    // The exact size is tested first: it guards both indexes and turns down extra words as well as
    // missing ones.
    return w.size() == at + 2 && toFloat(w[at], out.x) && toFloat(w[at + 1], out.y);
}

using Kind = InputEvent::Kind;

// Parses one non-empty line into events; returns an error text or empty on success.
std::string parseLine(const std::vector<std::string_view>& w, std::vector<InputEvent>& out) {
    InputEvent e;
    if (!toInt(w[0], e.tick) || e.tick < 1 || e.tick > kMaxTick)
        return "tick must be an integer from 1 to " + std::to_string(kMaxTick);
    if (w.size() < 2) return "missing event";
    std::string_view verb = w[1];
    auto point = [&](size_t at, Vec2& p) { return toPoint(w, at, p); };
    if (verb == "down" || verb == "move" || verb == "tap") {
        if (!point(2, e.position)) return std::string(verb) + " needs <x> <y>";
        // The scripted pointer is finger 0, apart from kMouseFinger (-1) and from touch ids, which
        // start at 1.
        e.finger = 0;
        e.kind = verb == "move" ? Kind::PointerMove : Kind::PointerDown;
        out.push_back(e);
        // "5 tap 10 20" gives a PointerDown at tick 5 and a PointerUp at tick 6, both for finger 0
        // at (10, 20).
        if (verb == "tap") {
            e.kind = Kind::PointerUp;
            e.tick += 1;
            out.push_back(e);
        }
        return {};
    }
    if (verb == "up") {
        e.finger = 0;
        // "7 up 30 40" has four words and becomes a move and then a lift at tick 7, since
        // InputState takes no position from a PointerUp.
        if (w.size() == 4) {
            if (!point(2, e.position)) return "up takes no point or <x> <y>";
            e.kind = Kind::PointerMove;
            out.push_back(e);
        } else if (w.size() != 2) {
            return "up takes no point or <x> <y>";
        }
        e.kind = Kind::PointerUp;
        out.push_back(e);
        return {};
    }
    if (verb == "touch") {
        if (w.size() != 6 || !toInt(w[2], e.finger) || e.finger < 1)
            return "touch needs <id >= 1> down|move|up <x> <y>";
        if (!point(4, e.position)) return "touch needs <x> <y>";
        if (w[3] == "down")
            e.kind = Kind::PointerDown;
        else if (w[3] == "move")
            e.kind = Kind::PointerMove;
        else if (w[3] == "up")
            e.kind = Kind::PointerUp;
        else
            return "touch action must be down, move or up";
        if (e.kind == Kind::PointerUp) {
            InputEvent m = e;
            m.kind = Kind::PointerMove;
            out.push_back(m);
        }
        out.push_back(e);
        return {};
    }
    if (verb == "key" || verb == "keydown" || verb == "keyup") {
        if (w.size() != 3) return std::string(verb) + " needs one key name";
        e.key = keyFromName(w[2]);
        if (e.key == Key::None) return "unknown key '" + std::string(w[2]) + "'";
        e.kind = verb == "keyup" ? Kind::KeyUp : Kind::KeyDown;
        out.push_back(e);
        if (verb == "key") {
            e.kind = Kind::KeyUp;
            e.tick += 1;
            out.push_back(e);
        }
        return {};
    }
    // The verbs left take no arguments, so "3 quit now" is an error. An unknown verb with further
    // words gets this message too.
    if (w.size() != 2) return "unexpected words after '" + std::string(verb) + "'";
    if (verb == "pause")
        e.kind = Kind::AppPause;
    else if (verb == "resume")
        e.kind = Kind::AppResume;
    else if (verb == "unfocus")
        e.kind = Kind::FocusLost;
    else if (verb == "focus")
        e.kind = Kind::FocusGained;
    else if (verb == "quit")
        e.kind = Kind::Quit;
    else
        return "unknown event '" + std::string(verb) + "'";
    out.push_back(e);
    return {};
}

}  // namespace

InputReplay InputReplay::parse(std::string_view text, std::string_view sourceName) {
    InputReplay r;
    int lineNo = 0;
    size_t pos = 0;
    // With <=, a text ending in a newline yields one more empty line, which is skipped. The last
    // line puts pos at size + 1, which ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        auto words = splitWords(line);
        if (words.empty()) continue;
        std::vector<InputEvent> parsed;
        std::string err = parseLine(words, parsed);
        if (!err.empty()) {
            ++r.errors_;
            logError(LogModule::Input, "input replay " + std::string(sourceName) + ":" +
                                           std::to_string(lineNo) + ": " + err + "; line skipped");
            continue;
        }
        r.events_.insert(r.events_.end(), parsed.begin(), parsed.end());
    }
    // A tap or key line adds an event for the following tick, so file order alone is not tick
    // order. "1 tap 5 5" followed by "1 key a" gives ticks 1, 2, 1, 2; sorted, both downs come
    // before both ups. Stability keeps file order within a tick.
    std::stable_sort(r.events_.begin(), r.events_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.tick < b.tick; });
    return r;
}

InputReplay InputReplay::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logError(LogModule::Input,
                 "input replay: cannot open '" + file.string() + "'; no scripted input");
        return {};
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), file.string());
}

std::vector<InputEvent> InputReplay::eventsAt(int tick) const {
    // Finds the first event at or after tick. With ticks 1, 2, 2, 5, asking for 2 copies two
    // events, and asking for 3 stops at once on the 5.
    auto lo = std::lower_bound(events_.begin(), events_.end(), tick,
                               [](const InputEvent& e, int t) { return e.tick < t; });
    std::vector<InputEvent> out;
    for (auto it = lo; it != events_.end() && it->tick == tick; ++it)
        out.push_back(*it);
    return out;
}

}  // namespace engine
