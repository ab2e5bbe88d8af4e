// Random presses, drags and category switches on the real shop for a few thousand ticks (seeded):
// the coins never go below zero, each row is bought at most once and paid exactly its price,
// ownership never goes back, and nothing logs an error.
#include <random>
#include <set>

#include "tests/interface_shop/shop_fixture.hpp"

namespace shoptest {
namespace {

class ShopFuzz : public ShopTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(ShopFuzz, RandomPlayKeepsTheBankAndTheOwnershipSound) {
    std::mt19937 rng(GetParam());
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto range = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    const int startcoins = 160000;
    g.coins = startcoins;
    loadscene("shop");

    std::vector<int> before = g.itempaid;
    long long spent = 0;
    int held = 0;  // ticks left of a drag in progress
    engine::Vec2 at{0.f};
    float step = 0.f;
    std::set<int> seen;
    const engine::Vec2 tabs[] = {{-1.42f, 1.33f}, {0.f, 1.33f}, {1.42f, 1.33f}};
    for (int t = 0; t < 4000; ++t) {
        if (held > 0) {
            at.x += step;
            if (--held == 0)
                input->queuePointerUp(), input->queuePointerMove(windowpx(at));
            else
                input->queuePointerMove(windowpx(at));
        } else if (chance(0.03)) {
            // A drag over the strip, slow or flung.
            at = {range(-2.5f, 2.5f), range(-1.0f, 0.3f)};
            step = range(-0.25f, 0.25f);
            held = 3 + static_cast<int>(rng() % 40);
            input->queuePointerDown(windowpx(at));
        } else if (chance(0.05)) {
            // A tap somewhere on the screen below the top bar, or on a box's button.
            engine::Vec2 p{range(-2.8f, 2.8f), range(-1.55f, 1.0f)};
            if (chance(0.6)) p = {range(-2.4f, 2.4f), -0.95f};
            input->queuePointerDown(windowpx(p));
            held = 1;
            at = p;
            step = 0;
        } else if (chance(0.01)) {
            input->queuePointerDown(windowpx(tabs[rng() % 3]));
            held = 1;
            step = 0;
            at = tabs[rng() % 3];
        } else if (chance(0.005)) {
            // Two category presses in one frame.
            if (UIshop* s = shop()) {
                s->showcategory(1 + static_cast<int>(rng() % 3));
                s->showcategory(1 + static_cast<int>(rng() % 3));
            }
        }
        tick();
        ASSERT_GE(g.coins, 0) << "tick " << t;
        for (size_t r = 0; r < g.itempaid.size(); ++r) {
            ASSERT_FALSE(before[r] == 1 && g.itempaid[r] != 1)
                << "row " << r << " lost, tick " << t;
            if (before[r] != 1 && g.itempaid[r] == 1) spent += g.itemprice[r];
        }
        before = g.itempaid;
        if (g.shopcategory >= 1) seen.insert(g.shopcategory);
        ASSERT_EQ(g.coins, startcoins - spent) << "tick " << t;
        ASSERT_TRUE(log.errors.empty()) << log.errors.front();
    }
    // The play reached purchases and every category.
    EXPECT_GT(spent, 0);
    EXPECT_GE(owned(), 4);
    EXPECT_EQ(seen.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShopFuzz, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace shoptest
