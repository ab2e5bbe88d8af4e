/*
 * Checks that disconnecting or dropping a handle removes its listener, that a handle may outlive
 * its signal, and how an emit treats listeners changed while it runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/signal.hpp"

using namespace engine;

TEST(Signal, Signal_ListenersAddedAndRemovedByHandle) {
    Signal<int> s;
    std::vector<int> got;
    Connection a = s.connect([&](int v) { got.push_back(v); });
    {
        Connection b = s.connect([&](int v) { got.push_back(v * 10); });
        s.emit(1);
    }  // b dropped: removed
    s.emit(2);
    a.disconnect();
    a.disconnect();  // harmless
    s.emit(3);
    // The first emit reaches both listeners in connection order, giving 1 and 10.
    EXPECT_EQ(got, (std::vector<int>{1, 10, 2}));
    EXPECT_EQ(s.count(), 0);
}

TEST(Signal, Signal_RemovalDuringEmitSkipsAtOnceAdditionWaits) {
    Signal<> s;
    int first = 0, second = 0, late = 0;
    Connection c2;
    Connection added;
    Connection c1 = s.connect([&] {
        ++first;
        c2.disconnect();
        // Without this guard the second emit would replace the waiting listener before it ran, and
        // late would stay 0.
        if (!added.connected()) added = s.connect([&] { ++late; });
    });
    c2 = s.connect([&] { ++second; });
    s.emit();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(late, 0);
    s.emit();
    EXPECT_EQ(late, 1);
}

TEST(Signal, Signal_HandleOutlivingTheSignalIsHarmless) {
    Connection c;
    {
        Signal<> s;
        c = s.connect([] {});
        EXPECT_TRUE(c.connected());
    }
    EXPECT_FALSE(c.connected());
    c.disconnect();
}
