// Walkers and bonus holders: placement and patrol bounds by kind, turns, the holders' reactions
// to a landing, and the street handed on whatever happens to a person before it has placed
// itself.
#include <cmath>

#include "gameplay/companions/bonus5run.hpp"
#include "gameplay/street/movingenemy.hpp"
#include "tests/gameplay_street/street_fixture.hpp"

namespace street {
namespace {

class Walkers : public StreetTest {
protected:
    /// A moving person made at x as the spawner makes it, after its first two frames.
    movingenemy* placed(const std::string& kind, float x) {
        movingenemy* e = made<movingenemy>(kind, x);
        if (!e) return nullptr;
        g.nextperson = world::kInf;
        tick(2);
        return e;
    }
};

TEST_F(Walkers, PatrolBoundsSpeedsAndSpacingByKind) {
    struct Case {
        const char* kind;
        float landingspot;
        float xs;
        float enter;  // beyond xmax
        float next;   // next person after its own x (before the half width is added)
    } cases[] = {
        {"en35", 0, -0.035f, 2, 3},  {"en59", 0, -0.035f, 2, 3}, {"en11", 0, -0.05f, 2, 1},
        {"en31", 40, -0.05f, 2, 1},  {"en58", 0, -0.08f, 7, 1},  // 0.5 ahead, but 1 past itself
        {"en35", 40, -0.035f, 2, 3},
    };
    float x0 = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " landing " + std::to_string(c.landingspot));
        commonclass::clearenemies();
        runner(runningstate, 0, x0 - 8);
        g.landingspot = x0 + c.landingspot;
        movingenemy* e = made<movingenemy>(c.kind, x0);
        ASSERT_NE(e, nullptr);
        g.nextperson = world::kInf;
        tick();
        EXPECT_TRUE(held()) << "nobody may be made before it has placed itself";
        tick();
        // Alone on the street it is the last person: its patrol starts one width on.
        const float b = x0 + e->wid;
        EXPECT_FLOAT_EQ(e->xmin, b);
        EXPECT_FLOAT_EQ(e->xmax, std::max(b + 8, g.landingspot));
        EXPECT_GE(e->xmax, g.landingspot);
        EXPECT_FLOAT_EQ(e->xs, c.xs);
        EXPECT_FLOAT_EQ(e->hwid, g.allwid.at(c.kind) / 2);
        const float before = e->xmax + c.enter;
        EXPECT_NEAR(e->x(), before + e->hwid + c.xs, 1e-4f);  // one step walked already
        EXPECT_FLOAT_EQ(g.nextperson, before + c.next);
        EXPECT_EQ(e->flipX(), 1.f);  // these kinds face the other way
        x0 += 60;
        view(x0 - 12);
    }
}

TEST_F(Walkers, TheLastPersonAheadSetsWhereThePatrolStarts) {
    runner(runningstate, 0, 0);
    enemy* ahead = person("en4", 30);
    movingenemy* e = placed("en35", 12);
    EXPECT_FLOAT_EQ(e->xmin, 30 + 0.5f * ahead->wid + 0.5f * e->wid);
}

TEST_F(Walkers, TurnAtTheEndsOfThePatrolAndStandStillWhilePaused) {
    runner(runningstate, 0, 0);
    movingenemy* e = placed("en35", 10);
    e->xmin = 12;
    e->xmax = 15;
    e->x(12.02f);
    const float flip = e->flipX();
    tick();
    EXPECT_FLOAT_EQ(e->x(), 12);
    EXPECT_FLOAT_EQ(e->xs, 0.035f);
    EXPECT_EQ(e->flipX(), -flip);
    e->x(14.98f);
    tick();
    EXPECT_FLOAT_EQ(e->x(), 15);
    EXPECT_FLOAT_EQ(e->xs, -0.035f);
    EXPECT_EQ(e->flipX(), flip);
    g.paused = 1;
    tick(5);
    EXPECT_FLOAT_EQ(e->x(), 15);
    g.paused = 0;

    // Passed by the view, it goes.
    const engine::Ref<movingenemy> ref = e;
    view(40);
    tick(2);
    EXPECT_FALSE(ref);
}

TEST_F(Walkers, HoldersPaceWithinThreeToFourUnitsOrStand) {
    struct Case {
        const char* kind;
        bool pacing;
    } cases[] = {{"bonus1", true},  {"bonus2", true},  {"bonus3", true},
                 {"bonus4", true},  {"bonus8", true},  {"bonus5", false},
                 {"bonus6", false}, {"bonus7", false}, {"bonus9", false}};
    float x0 = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        commonclass::clearenemies();
        runner(runningstate, 0, x0 - 8);
        g.landingspot = x0 + 40;  // a holder's stretch ignores where the runner lands
        g.nextmovingenemy = 0;
        g.enemycount = 20;
        movingenemy* e = placed(c.kind, x0);
        ASSERT_NE(e, nullptr);
        const float b = x0 + e->wid;
        EXPECT_FLOAT_EQ(e->xmin, b);
        EXPECT_NE(e->highlight.get(), nullptr);
        if (c.pacing) {
            EXPECT_GE(e->xmax, b + 3);
            EXPECT_LE(e->xmax, b + 4);
            EXPECT_NEAR(e->x(), e->xmax + e->hwid - 0.025f, 1e-4f);
            EXPECT_FLOAT_EQ(g.nextperson, e->xmax + 3);
            EXPECT_EQ(e->flipX(), 1.f);
        } else {
            EXPECT_FLOAT_EQ(e->xs, 0);
            const float shift =
                c.kind == std::string("bonus9") || c.kind == std::string("bonus5") ? 1.5f : 0.f;
            const float at = e->x() - e->hwid + shift;  // where it stood when it set the spacing
            EXPECT_GE(at, b + 2.5f);
            EXPECT_LE(at, b + 3.5f);
            EXPECT_GE(g.nextperson, at + 4.5f);
            EXPECT_LE(g.nextperson, at + 5.5f);
        }
        // The flight holder keeps moving people away for five more people.
        EXPECT_EQ(g.nextmovingenemy, c.kind == std::string("bonus3") ? g.enemycount + 5 : 0);
        // The cart comes with its rider 1.6 to its right.
        if (c.kind == std::string("bonus9")) {
            engine::GameObject* rider = zub::find("en9(Clone)");
            ASSERT_NE(rider, nullptr);
            EXPECT_FLOAT_EQ(zub::x(rider), e->x() - e->hwid + 1.6f);
            zub::kill(rider, 0);
        } else {
            EXPECT_EQ(zub::find("en9(Clone)"), nullptr);
        }
        x0 += 60;
        view(x0 - 12);
    }
}

TEST_F(Walkers, HoldersReactToTheirFirstLandingOnly) {
    fakeTemplate("popcoins");
    fakeTemplate("bus");
    runner(runningstate, 0, 0);
    g.multiplier = 2;

    movingenemy* portal = placed("bonus1", 10);
    portal->y(1.3f);
    portal->ys = 0.1f;
    portal->grav = -0.01f;
    portal->hit();
    EXPECT_FLOAT_EQ(portal->y(), g.yland);
    EXPECT_FLOAT_EQ(portal->ys, 0);
    EXPECT_FLOAT_EQ(portal->grav, 0);

    movingenemy* cart = placed("bonus9", 30);
    g.got = 0;
    cart->hit();
    EXPECT_EQ(g.got, 10 * 2 + 2);  // the cart's coins and the plain person's
    EXPECT_EQ(live("popcoins(Clone)"), 1);
    cart->hit();
    EXPECT_EQ(g.got, 22);

    movingenemy* bus = placed("bonus8", 50);
    view(40);
    bus->hit();
    bus->hit();
    ASSERT_EQ(live("bus(Clone)"), 1);
    engine::GameObject* b = zub::find("bus(Clone)");
    EXPECT_FLOAT_EQ(zub::x(b), 38);
    EXPECT_FLOAT_EQ(zub::y(b), g.yland);

    // The flight and robot holders go at the end of the landing's frame, not during it.
    for (const char* kind : {"bonus3", "bonus4"}) {
        SCOPED_TRACE(kind);
        movingenemy* h = placed(kind, 70);
        const engine::Ref<movingenemy> ref = h;
        h->hit();
        EXPECT_TRUE(ref);
        EXPECT_EQ(h->nama, kind);
        tick();
        EXPECT_FALSE(ref);
    }
}

TEST_F(Walkers, TheRideComes89FramesAfterTheLandingAndTheHolderOneFrameLater) {
    fakeTemplate("bonus5run");
    runner(ridestate, 0, 0);
    movingenemy* h = placed("bonus5", 10);
    const engine::Ref<movingenemy> ref = h;
    h->hit();
    h->hit();  // a second landing starts no second roar
    tick(40);
    g.paused = 1;  // the roar counts running frames, as the runner's own does
    tick(10);
    g.paused = 0;
    tick(48);
    EXPECT_EQ(live("bonus5run(Clone)"), 0);
    tick();
    EXPECT_EQ(live("bonus5run(Clone)"), 1);
    EXPECT_FLOAT_EQ(zub::x(zub::find("bonus5run(Clone)")), h->x());
    EXPECT_TRUE(ref);
    tick();
    EXPECT_FALSE(ref);
    EXPECT_EQ(live("bonus5run(Clone)"), 1);
}

// The runner rides g.grom from the end of its roar, maybe before the companion's own first
// frame: the holder publishes the companion as it makes it.
TEST_F(Walkers, TheRideCompanionIsPublishedAsItIsMade) {
    runner(ridestate, 0, 0);
    movingenemy* h = placed("bonus5", 10);
    g.grom = nullptr;
    h->hit();
    tick(89);
    engine::GameObject* ride = zub::find("bonus5run(Clone)");
    ASSERT_NE(ride, nullptr);
    EXPECT_EQ(engine::resolveHandle(g.grom.handle()), ride->getComponent<bonus5run>());
}

TEST_F(Walkers, AHolderThatGoesBringsTheNextHolderCloser) {
    runner(runningstate, 0, 0);
    g.xnow = 100;
    g.nextbonus = 500;
    g.bonusspacing = 120;
    movingenemy* h = placed("bonus6", 10);
    zub::kill(&h->gameObject(), 0);
    EXPECT_FLOAT_EQ(g.nextbonus, 100 + 0.4f * 120);

    g.nextbonus = 500;  // walkers change nothing
    movingenemy* w = placed("en35", 30);
    zub::kill(&w->gameObject(), 0);
    EXPECT_FLOAT_EQ(g.nextbonus, 500);
}

// Sent off behind the view between its first and second frame (a flyer clearing the street, a
// fresh crowd), a walker used to place itself ahead again, and the street waited on it.
TEST_F(Walkers, AWalkerSentOffBeforeItPlacedItselfGoesAndHandsTheStreetOn) {
    runner(runningstate, 0, 0);
    for (bool callersets : {false, true}) {
        SCOPED_TRACE(callersets ? "the caller sets the next spot" : "the spot left held");
        commonclass::clearenemies();
        movingenemy* e = made<movingenemy>("en35", 12);
        const engine::Ref<movingenemy> ref = e;
        g.nextperson = world::kInf;
        tick();
        ASSERT_TRUE(held());
        commonclass::removepeopleafter(g.camxmax - 5);
        if (callersets) g.nextperson = g.camxmax + 1;
        tick();
        EXPECT_FALSE(ref);
        EXPECT_FALSE(held());
        EXPECT_FLOAT_EQ(g.nextperson, callersets ? g.camxmax + 1 : g.camxmax);
    }
    // Killed in its first frame it hands the spot on too.
    movingenemy* e = made<movingenemy>("bonus2", 12);
    g.nextperson = world::kInf;
    tick();
    zub::kill(&e->gameObject(), 0);
    EXPECT_FALSE(held());
}

}  // namespace
}  // namespace street
