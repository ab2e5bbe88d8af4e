/*
 * Checks that a Graveyard deletes what it holds oldest first, in batches of the size asked for.
 * Each Dead writes its id to a log as it is deleted, and some add another to the same yard from
 * their destructor, which must wait for a later call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/graveyard.hpp"

namespace {

// Declared ahead because Yard names Dead, while Dead holds a pointer to a Yard.
struct Dead;
using Yard = engine::Graveyard<Dead>;

// Logs its deletion, and may leave another behind in the same graveyard.
struct Dead {
    Dead(int id, std::vector<int>* log, Yard* yard = nullptr, int leaves = -1)
        : id(id), log(log), yard(yard), leaves(leaves) {}
    Dead(const Dead&) = delete;
    ~Dead() {
        log->push_back(id);
        // The one left behind gets no yard, so it leaves nothing itself and the chain ends.
        if (yard && leaves >= 0) yard->add(std::make_unique<Dead>(leaves, log));
    }
    int id;
    std::vector<int>* log;
    Yard* yard;
    int leaves;
};

TEST(Graveyard, DeletesAFewAtATimeOldestFirstAndWhatDestructorsLeaveWaits) {
    std::vector<int> log;
    Yard yard;
    // Only number 1 leaves something behind, with id 9.
    for (int i = 0; i < 5; ++i)
        yard.add(std::make_unique<Dead>(i, &log, &yard, i == 1 ? 9 : -1));
    yard.add(nullptr);  // nothing to keep
    EXPECT_EQ(yard.size(), 5u);

    yard.free(2);
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    EXPECT_EQ(yard.size(), 4u);  // 2, 3, 4 and the one 1 left

    yard.free(3);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3, 4}));
    yard.free(0);
    EXPECT_EQ(yard.size(), 1u);

    // The yard now holds 9 and then 7, which is the order they appear in the log.
    yard.add(std::make_unique<Dead>(7, &log, &yard, 8));
    yard.free(yard.size());  // all there are: what 7 leaves behind waits
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3, 4, 9, 7}));
    EXPECT_EQ(yard.size(), 1u);
    yard.free(yard.size());
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3, 4, 9, 7, 8}));
    EXPECT_TRUE(yard.empty());
}

}  // namespace
