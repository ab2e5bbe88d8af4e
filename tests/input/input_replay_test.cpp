/*
 * Checks how a text script of input is turned into a list of events, each stamped with a tick.
 * Scripts go through parse as strings or through load as a path, and the tests then read the
 * result by events, eventsAt and errorCount. One script line can yield two events, some of them on
 * the following tick, so both the expansion and the resulting order are pinned down. The last test
 * covers the key names that such lines rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/input/input_replay.hpp"

using namespace engine;
using Kind = InputEvent::Kind;

namespace {

// Each line is parsed alone, so its events are exactly what that verb expands to. An "up" with a
// point first moves there, on the same tick, while "tap" and "key" release one tick later: a tap
// at 2147483646 lifts at 2147483647, the largest 32-bit int.
TEST(InputReplay, InputReplay_ParsesEveryVerb) {
    struct Case {
        const char* line;
        std::vector<std::pair<int, Kind>> events;  // tick, kind
    } cases[] = {
        {"3 down 1 2", {{3, Kind::PointerDown}}},
        {"3 move 1.5 2.5", {{3, Kind::PointerMove}}},
        {"3 up", {{3, Kind::PointerUp}}},
        {"3 up 4 5", {{3, Kind::PointerMove}, {3, Kind::PointerUp}}},
        {"3 tap 4 5", {{3, Kind::PointerDown}, {4, Kind::PointerUp}}},
        {"2147483646 tap -4e3 5e-3", {{2147483646, Kind::PointerDown}, {2147483647, Kind::PointerUp}}},
        {"3 touch 2 down 4 5", {{3, Kind::PointerDown}}},
        {"3 touch 2 up 4 5", {{3, Kind::PointerMove}, {3, Kind::PointerUp}}},
        {"3 key back", {{3, Kind::KeyDown}, {4, Kind::KeyUp}}},
        {"3 keydown space", {{3, Kind::KeyDown}}},
        {"3 keyup A", {{3, Kind::KeyUp}}},
        {"3 pause", {{3, Kind::AppPause}}},
        {"3 resume", {{3, Kind::AppResume}}},
        {"3 unfocus", {{3, Kind::FocusLost}}},
        {"3 focus", {{3, Kind::FocusGained}}},
        {"3 quit   # trailing comment", {{3, Kind::Quit}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        InputReplay r = InputReplay::parse(c.line);
        EXPECT_EQ(r.errorCount(), 0);
        // Must be an ASSERT, since the loop below indexes both lists by the expected size; a
        // mismatch ends the whole test, leaving later cases unrun.
        ASSERT_EQ(r.events().size(), c.events.size());
        for (size_t i = 0; i < c.events.size(); ++i) {
            EXPECT_EQ(r.events()[i].tick, c.events[i].first);
            EXPECT_EQ(r.events()[i].kind, c.events[i].second);
        }
    }
}

TEST(InputReplay, InputReplay_BadLinesAreLoggedWithTheirNumberAndSkipped) {
    // Declared before the subscription, whose callback holds a reference to it, so it is destroyed
    // after it.
    std::vector<std::string> errors;
    auto sub = subscribeLog([&](LogLevel l, std::string_view m) {
        if (l == LogLevel::Error) errors.emplace_back(m);
    });
    const char* text =
        "0 down 1 1\n"          // tick must be >= 1
        "x down 1 1\n"          // not a number
        "2 down 1\n"            // missing y
        "2 key nosuchkey\n"     // unknown key
        "2 touch 0 down 1 1\n"  // finger 0 is the primary pointer
        "2 jump\n"              // unknown verb
        "2 pause now\n"         // extra words
        "2147483647 tap 1 1\n"  // its lift would be past the last tick
        "2 down nan 1\n"        // points are finite
        "2 move 1 inf\n"
        "2 touch 1 down -inf 0\n"
        "\n"
        "5 down 7 8\n";
    InputReplay r = InputReplay::parse(text, "t.txt");
    // Eleven bad lines give one error each; the blank line counts as none, and the good line after
    // them still parses.
    EXPECT_EQ(r.errorCount(), 11);
    EXPECT_EQ(errors.size(), 11u);
    ASSERT_EQ(r.events().size(), 1u);
    EXPECT_EQ(r.events()[0].tick, 5);
    EXPECT_EQ(r.events()[0].position, Vec2(7, 8));
    ASSERT_FALSE(errors.empty());
    // Line numbers in messages start at 1.
    EXPECT_NE(errors[0].find("t.txt:1"), std::string::npos) << errors[0];
}

TEST(InputReplay, InputReplay_EventsAreOrderedByTickKeepingFileOrder) {
    // The "key a" line also adds a key-up at tick 6, which must sort after "keydown b" although
    // its line comes first.
    InputReplay r = InputReplay::parse("5 key a\n2 down 1 1\n5 keydown b\n2 up\n");
    auto at2 = r.eventsAt(2);
    ASSERT_EQ(at2.size(), 2u);
    EXPECT_EQ(at2[0].kind, Kind::PointerDown);
    EXPECT_EQ(at2[1].kind, Kind::PointerUp);
    auto at5 = r.eventsAt(5);
    ASSERT_EQ(at5.size(), 2u);
    EXPECT_EQ(at5[0].key, Key::A);
    EXPECT_EQ(at5[1].key, Key::B);
    EXPECT_EQ(r.eventsAt(6).size(), 1u);  // a's key-up
    EXPECT_TRUE(r.eventsAt(99).empty());
}

TEST(InputReplay, InputReplay_MissingFileIsEmpty) {
    InputReplay r = InputReplay::load("/nonexistent/replay.txt");
    EXPECT_TRUE(r.empty());
    InputReplay ok = InputReplay::load(TEST_FIXTURES_DIR "/input/replay_basic.txt");
    EXPECT_EQ(ok.errorCount(), 0);
    EXPECT_FALSE(ok.empty());
}

TEST(InputReplay, Key_NamesRoundTrip) {
    // Starts at 1, leaving out value 0.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        Key key = static_cast<Key>(k);
        EXPECT_EQ(keyFromName(keyName(key)), key) << keyName(key);
    }
    // Lookup ignores case, and an unknown name gives Key::None.
    EXPECT_EQ(keyFromName("BACK"), kBackKey);
    EXPECT_EQ(keyFromName("f13"), Key::None);
}

}  // namespace
