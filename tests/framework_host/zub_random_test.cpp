/*
 * Checks the random helpers: inclusive ranges, bags that deal their entries without repeats,
 * shuffling in place and repeatable seeds. A bag is stored under its name in g.randomlisting as a
 * std::any, and the tests look there to see what is left or was reset. The fixture seeds the
 * generator with a fixed number, so the draws are the same on each run.
 */
#include <algorithm>
#include <set>

#include "framework/zub_random.hpp"
#include "tests/framework/fw_fixture.hpp"

namespace {

class Randomness : public fw::FrameworkTest {
protected:
    void SetUp() override {
        fw::FrameworkTest::SetUp();
        zub::seedRandom(1234);
    }
};

TEST_F(Randomness, RandomIsInclusiveAndNegativeRangesGiveZero) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i)
        seen.insert(zub::random(3));
    // Comparing whole sets checks both directions: each of 0 to 3 came up and nothing outside did.
    // With 400 draws, missing one of four values by chance is practically impossible.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(zub::random(0), 0);
    EXPECT_EQ(zub::random(-5), 0);
    for (int i = 0; i < 100; ++i) {
        float f = zub::randomf(2.f);
        EXPECT_GE(f, 0.f);
        EXPECT_LE(f, 2.f);
    }
}

TEST_F(Randomness, BagDealsPermutationsWithoutRepeatAcrossRefills) {
    const std::vector<std::string> list{"a", "b", "c", "d"};
    // last lives outside the cycle loop, so the first entry of a refilled bag is also compared
    // with the final entry of the bag before.
    std::string last;
    for (int cycle = 0; cycle < 50; ++cycle) {
        std::vector<std::string> dealt;
        // A cycle after a refill may hold one entry less (the one that just came).
        size_t n = g.randomlisting.count("abc")
                       ? std::any_cast<std::vector<std::string>>(g.randomlisting["abc"]).size()
                       : 4;
        // n is taken before the first draw because dealing changes the stored bag. The any_cast
        // must name the exact vector type or it throws.
        for (size_t i = 0; i < n; ++i) {
            std::string v = zub::getrandom(list, "abc");
            EXPECT_NE(v, last) << "cycle " << cycle;
            last = v;
            dealt.push_back(v);
        }
        std::set<std::string> unique(dealt.begin(), dealt.end());
        EXPECT_EQ(unique.size(), dealt.size()) << "an entry came twice in one cycle";
    }
}

TEST_F(Randomness, BagEdgeCases) {
    EXPECT_EQ(zub::getrandom(std::vector<int>{7}, "one"), 7);
    // With a single entry the rule against repeats has to give way: the same 7 comes again.
    EXPECT_EQ(zub::getrandom(std::vector<int>{7}, "one"), 7);
    // An empty list yields the default value of the entry type, 0 for int, and a log line naming
    // the bag.
    EXPECT_EQ(zub::getrandom(std::vector<int>{}, "empty"), 0);
    EXPECT_TRUE(logged("Getrandom failed! empty array is empty."));
    zub::getrandom(std::vector<int>{1, 2, 3}, "x");
    zub::getrandom(std::vector<int>{1, 2, 3}, "movingenemytype");
    // A given name drops that bag alone; nullopt drops all of them.
    zub::resetrandom(std::string("movingenemytype"));
    EXPECT_EQ(g.randomlisting.count("movingenemytype"), 0u);
    EXPECT_EQ(g.randomlisting.count("x"), 1u);
    zub::resetrandom(std::nullopt);
    EXPECT_TRUE(g.randomlisting.empty());
    // The same bag name used for another entry type starts a new bag instead of misreading.
    zub::getrandom(std::vector<int>{1, 2}, "shared");
    EXPECT_FALSE(zub::getrandom(std::vector<std::string>{"q"}, "shared").empty());
}

TEST_F(Randomness, RandomizeShufflesInPlaceAndRefusesBadRanges) {
    std::vector<int> one{5};
    zub::randomize(one);
    EXPECT_EQ(one, std::vector<int>{5});
    std::vector<int> v{0, 1, 2, 3, 4, 5, 6, 7};
    zub::randomize(v, 2, 5);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 1);
    EXPECT_EQ(v[6], 6);
    // Both bounds are inclusive, so 2 to 5 shuffles four entries and the copy ends at begin() + 6,
    // one past index 5.
    std::vector<int> mid(v.begin() + 2, v.begin() + 6);
    std::sort(mid.begin(), mid.end());
    EXPECT_EQ(mid, (std::vector<int>{2, 3, 4, 5}));
    std::vector<int> before = v;
    // Index 99 lies beyond the last index, 7. The call is refused as a whole rather than cut down
    // to 3 to 7.
    zub::randomize(v, 3, 99);
    EXPECT_EQ(v, before);
}

TEST_F(Randomness, SeededRunsRepeat) {
    zub::seedRandom(99);
    std::vector<int> a;
    for (int i = 0; i < 10; ++i)
        a.push_back(zub::random(1000));
    zub::seedRandom(99);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(zub::random(1000), a[static_cast<size_t>(i)]);
}

}  // namespace
