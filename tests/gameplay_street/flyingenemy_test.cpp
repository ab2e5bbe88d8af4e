// The duck: speeds by the chain's length, the rush off after a crash, the landing that carries
// the chain on, and its place in g.enfly only.
#include "gameplay/street/flyingenemy.hpp"
#include "tests/gameplay_street/street_fixture.hpp"

namespace street {
namespace {

class Ducks : public StreetTest {
protected:
    flyingenemy* duck(float x = 12, float y = 4.1f) {
        flyingenemy* d = made<flyingenemy>("duck", x, y);
        tick(2);
        return d;
    }
};

TEST_F(Ducks, TheFirstFourFlySlowlyTheRestFasterByTheChainsLength) {
    runner();
    for (int n = 0; n < 10; ++n) {
        SCOPED_TRACE(n);
        commonclass::clearenemies();
        g.duckcount = n;
        flyingenemy* d = duck();
        ASSERT_NE(d, nullptr);
        if (n < 4) {
            EXPECT_FLOAT_EQ(d->xs, -0.01f * static_cast<float>(n + 1));
        } else {
            EXPECT_LE(d->xs, -0.06f);
            EXPECT_GE(d->xs, -0.06f - (0.05f + 0.005f * static_cast<float>(n)) - 1e-6f);
        }
        EXPECT_FLOAT_EQ(d->maxspeed, -1);
        EXPECT_EQ(d->highlight.get() != nullptr, n == 0);  // the pointer marks a chain's start
        ASSERT_EQ(g.enfly.size(), 1u);
        EXPECT_TRUE(g.en.empty());
    }
}

TEST_F(Ducks, AfterACrashEveryDuckRushesOffAtUpToOnePerFrame) {
    player* pl = runner();
    g.duckcount = 1;
    flyingenemy* d = duck(12);
    pl->state = crashstate;
    float prev = d->xs;
    tick();
    EXPECT_FLOAT_EQ(d->xs, 1.05f * prev);
    for (int i = 0; i < 200; ++i) {
        prev = d->xs;
        view(d->x() - 5);  // keep it in view
        tick();
        EXPECT_GE(d->xs, -1.f);
    }
    EXPECT_FLOAT_EQ(d->xs, -1.f);
}

TEST_F(Ducks, NoDuckWhileTheScooterRiderIsOut) {
    runner();
    engine::GameObject* rider = engine::GameObject::create("en29(Clone)");
    flyingenemy* d = made<flyingenemy>("duck", 12, 4);
    const engine::Ref<flyingenemy> ref = d;
    tick();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(g.enfly.empty());
    engine::destroy(rider);
}

TEST_F(Ducks, ALandingCarriesTheChainOnOnceAndPaysByItsLength) {
    fakeTemplate("popcoins");
    runner(runningstate, 0.1f);
    g.multiplier = 2;
    flyingenemy* d = duck(12, 4.1f);
    ASSERT_NE(d->highlight.get(), nullptr);
    g.duckcount = 2;
    g.got = 0;
    d->hit();
    EXPECT_TRUE(g.uphigh);
    EXPECT_EQ(g.linetotal, 99999);  // one long line below the chain
    EXPECT_EQ(g.duckcount, 3);
    EXPECT_EQ(g.got, 2 * 3 * 2);
    EXPECT_EQ(live("popcoins(Clone)"), 1);
    EXPECT_EQ(d->highlight.get(), nullptr);
    ASSERT_EQ(live("duck(Clone)"), 2);
    engine::GameObject* next = nullptr;
    for (engine::GameObject* o : zub::findallgameobjectswithname("duck(Clone)"))
        if (o != &d->gameObject()) next = o;
    EXPECT_FLOAT_EQ(zub::x(next), g.camxmax + 1);
    EXPECT_FLOAT_EQ(zub::y(next), 4.1f + 2);
    ASSERT_NE(d->actgo.get(), nullptr);
    EXPECT_TRUE(engine::tween::isTweening(d->actgo->transform()));  // the dip

    d->hit();  // a second landing on the same duck does nothing
    EXPECT_EQ(g.duckcount, 3);
    EXPECT_EQ(g.got, 12);
    EXPECT_EQ(live("duck(Clone)"), 2);
    tick(30);
    EXPECT_NEAR(zub::y(d->actgo.get()), 0, 1e-3f);  // dipped and back
}

TEST_F(Ducks, ADuckLeavesOnlyTheFlyersListAndNeverTheStreetSpot) {
    runner();
    flyingenemy* d = duck(12);
    g.nextperson = world::kInf;  // a person just made holds the street
    zub::kill(&d->gameObject(), 0);
    EXPECT_TRUE(g.enfly.empty());
    EXPECT_TRUE(held());

    flyingenemy* e = duck(12);
    const engine::Ref<flyingenemy> ref = e;
    view(20);  // flown off the left of the view
    tick();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(g.enfly.empty());
}

}  // namespace
}  // namespace street
