/*
 * Checks how coins are thrown, bounce, fall out of play and pay, for single coins, arcs of big
 * coins and the raining drops. The tests make copies of templates, overwrite speeds, positions and
 * the shared state in g, and then either tick the world or call start(), move() or collect()
 * directly to see one step alone. Results are read from the objects, from g.allcoins and from the
 * sum in g.got. Objects that may vanish during a tick are watched through an engine::Ref, which
 * has to be tested before the plain pointer is used again.
 */
#include <algorithm>
#include <set>

#include "engine/toolkit/clip_library.hpp"
#include "engine/toolkit/sprite_animator.hpp"
#include "engine/toolkit/sprite_collection.hpp"
#include "gameplay/run/bigcoin.hpp"
#include "gameplay/run/bigcoins.hpp"
#include "gameplay/run/coin.hpp"
#include "gameplay/run/coindrop.hpp"
#include "tests/gameplay_world/world_fixture.hpp"

namespace world {
namespace {

class Coins : public WorldTest {
protected:
    // The coin has already lived through one tick when it is returned, so its place and speed are
    // no longer the ones it was made with; tests that need exact numbers set them again. The
    // result is null when the template gives no object.
    coin* throwcoin(float x = 0, float y = 2) {
        engine::GameObject* go = make("coin", x, y);
        tick();
        return go ? go->getComponent<coin>() : nullptr;
    }
};

// The values are drawn at random, so 60 coins are checked against hard limits, and their spread
// against loose ones.
TEST_F(Coins, ThrownCoinsStartWithinTheirRangesAndFlyWiderUpHigh) {
    struct Case {
        bool uphigh;
        float xsmax, ysmax;
    } cases[] = {{false, 0.05f, 0.35f}, {true, 0.11f, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uphigh ? "up high" : "on the street");
        g.uphigh = c.uphigh;
        int backwards = 0;
        float widest = 0;
        for (int i = 0; i < 60; ++i) {
            engine::GameObject* go = make("coin", 0, 3);
            coin* k = go->getComponent<coin>();
            k->start();  // its first frame, without the frame's motion
            EXPECT_GE(std::fabs(k->xs), 0.01f);
            EXPECT_LE(std::fabs(k->xs), c.xsmax + 1e-6f);
            EXPECT_GE(k->ys, 0.25f);
            EXPECT_LE(k->ys, c.ysmax + 1e-6f);
            EXPECT_FLOAT_EQ(k->grav, -0.02f);
            backwards += k->xs < 0;
            widest = std::max(widest, std::fabs(k->xs));
            engine::destroy(go);
        }
        // If both directions are equally likely about 30 of 60 coins go left, and 11 to 49 are
        // accepted. The widest must pass 80% of the limit: 0.04 on the street and 0.088 up high, a
        // value the street range of 0.05 cannot reach.
        EXPECT_GT(backwards, 10);
        EXPECT_LT(backwards, 50);
        EXPECT_GT(widest, c.xsmax * 0.8f);
        tick();
    }
}

TEST_F(Coins, OnTheStreetACoinBouncesLowerAndSlowerInASpecialWorldItFallsThrough) {
    coin* k = throwcoin(10, 0.3f);
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(g.allcoins.size(), 1u);
    k->xs = 0.05f;
    k->ys = -0.3f;
    k->y(0.2f);
    // One step by hand: ys goes from -0.3 to -0.32, which takes the coin from 0.2 to -0.12, under
    // the ground. It is put back on the ground, xs keeps four fifths of 0.05, and ys turns round
    // at half size.
    k->move();
    EXPECT_FLOAT_EQ(k->y(), g.yland);
    EXPECT_FLOAT_EQ(k->xs, 0.04f);
    EXPECT_NEAR(k->ys, 0.16f, 1e-6);  // (-0.3 - 0.02) x -0.5

    g.bgnow = 12;
    g.yland = g.ylandspace;
    camera(0);
    k->y(0.2f);
    k->ys = -0.1f;
    const engine::Ref<coin> ref = k;
    int frames = 0;
    // The limit of 200 ticks ends the loop should the coin stay. While it lives it may be at most
    // 1.5 below the bottom of the view, so it has to be removed by then.
    while (ref && frames < 200) {
        tick();
        ++frames;
        if (ref) {
            EXPECT_GT(k->y(), g.camera->worldRect().yMin() - 1.5f);
        }
    }
    // Fallen out of a view that will never pass it: gone, and out of the list.
    EXPECT_FALSE(ref);
    EXPECT_TRUE(g.allcoins.empty());
}

TEST_F(Coins, ACoinLeftBehindLeavesPlay) {
    coin* k = throwcoin(10, 0.1f);
    const engine::Ref<coin> ref = k;
    // With xs at zero the tick cannot carry the coin sideways, so the distance is exact: a left
    // edge 1.9 past the coin keeps it, 2.1 past removes it.
    k->xs = 0;
    k->x(10);
    g.camxmin = 11.9f;
    tick();
    EXPECT_TRUE(ref);
    g.camxmin = 12.1f;
    tick();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(g.allcoins.empty());
}

TEST_F(Coins, TheStartFrameIsDrawnOverTheClipsRealFrames) {
    for (int count : {1, 2, 5, 18, 40}) {
        SCOPED_TRACE(count);
        // With 40 draws per frame an even draw misses a given frame with a chance of about e^-40,
        // so the set can be required to hold each number from 0 to count - 1.
        std::set<int> seen;
        for (int i = 0; i < 40 * count; ++i)
            seen.insert(runcoins::randomframe(count));
        EXPECT_EQ(*seen.begin(), 0);
        EXPECT_EQ(*seen.rbegin(), count - 1);
        EXPECT_EQ(static_cast<int>(seen.size()), count);
    }
    // A clip without frames still gets a usable answer, 0.
    EXPECT_EQ(runcoins::randomframe(0), 0);

    // The coin template's turning clip.
    ASSERT_TRUE(engine::SpriteCollection::load("atlas/effects_1"));
    ASSERT_TRUE(engine::ClipLibrary::load("animations/coins"));
    std::set<int> frames;
    int clipframes = 0;
    for (int i = 0; i < 120; ++i) {
        coin* k = throwcoin(0, 3);
        auto* anim = k->a->getComponent<engine::SpriteAnimator>();
        clipframes = anim->frameCount();
        frames.insert(anim->currentFrame());
        engine::destroy(&k->gameObject());
    }
    EXPECT_EQ(clipframes, 18);
    // The coin has been through a tick, so its frame may have moved on from the one drawn; the
    // test therefore asks for a valid frame and a good spread, 13 or more of the 18, rather than
    // an exact set.
    EXPECT_GE(*frames.begin(), 0);
    EXPECT_LT(*frames.rbegin(), clipframes);
    EXPECT_GT(frames.size(), 12u);
}

// Both colliders of the runner (its body and its flight collider) touch the coin in one step.
TEST_F(Coins, ABigCoinPaysOnceWhenTheRunnersTwoCollidersTouchItTogether) {
    fakeTemplate("popcoins");
    g.multiplier = 3;
    engine::GameObject* arc = make("bigcoins", 10, 2);
    ASSERT_NE(arc, nullptr);
    ASSERT_FALSE(arc->transform().children().empty());
    engine::GameObject* first = &arc->transform().children().front()->gameObject();
    ASSERT_NE(first->getComponent<bigcoin>(), nullptr);
    const engine::Ref<engine::GameObject> coinref = first;
    const engine::Vec3 at = first->transform().position();

    engine::GameObject* body = engine::GameObject::create("runner");
    body->setLayer(engine::LayerMask::nameToLayer("runner"));
    for (const char* name : {"coll", "flycoll"}) {
        engine::GameObject* c = engine::GameObject::create(name);
        c->setLayer(body->layer());
        c->transform().setParent(&body->transform(), false);
        auto* box = c->addComponent<engine::BoxCollider2D>();
        box->isTrigger = true;
        box->size = {0.6f, 0.8f};
    }
    // The runner waits 5 units to the left for a tick and is then set onto the coin, so both boxes
    // begin to touch it in the same step. At multiplier 3 a coin pays 9; a total of 18 would mean
    // that both were paid.
    body->transform().setPosition({at.x - 5, at.y, 0});
    tick();
    g.got = 0;
    body->transform().setPosition({at.x, at.y, 0});
    tick();
    EXPECT_EQ(g.got, 9);
    EXPECT_FALSE(coinref);
    EXPECT_EQ(zub::findallgameobjectswithname("popcoins(Clone)").size(), 1u);
    tick(3);
    EXPECT_EQ(g.got, 9);

    // A second delivery in the same step, after the first removed the coin, pays nothing.
    bigcoin* second = arc->transform().children().back()->gameObject().getComponent<bigcoin>();
    ASSERT_NE(second, nullptr);
    // Called twice with no tick between, on a coin still in the arc: the total rises from 9 to 18,
    // not to 27.
    second->collect();
    second->collect();
    EXPECT_EQ(g.got, 18);
}

TEST_F(Coins, BigCoinsLeaveOncePassed) {
    engine::GameObject* arc = make("bigcoins", 10, 5);
    const engine::Ref<engine::GameObject> arcref = arc;
    const engine::Ref<engine::GameObject> one = &arc->transform().children().front()->gameObject();
    tick(70);
    EXPECT_TRUE(one);
    // The coin at x = 10 is gone with the left edge 1.6 past it, while the arc itself stays until
    // the edge is past 20, so the parent outlives its first coin.
    g.camxmin = 11.6f;  // the first coin of the arc sits at the arc's x
    tick(70);
    EXPECT_FALSE(one);
    EXPECT_TRUE(arcref);
    g.camxmin = 20.1f;
    tick(70);
    EXPECT_FALSE(arcref);
}

TEST_F(Coins, ARainCoinThatLeavesTheBottomStartsAgainAtTheTop) {
    g.screenwid = 5.68f;
    g.hscreenwid = 2.84f;
    g.hscreenhei = 1.6f;
    engine::GameObject* go = engine::GameObject::create("drop");
    coindrop* d = go->addComponent<coindrop>();
    tick();
    EXPECT_LE(d->y(), g.hscreenhei + 0.5f);
    EXPECT_GT(d->y(), g.hscreenhei + 0.3f);
    EXPECT_LE(d->ys, 0);
    EXPECT_GE(d->ys, -0.1f);
    EXPECT_FLOAT_EQ(d->scaleX(), 0.5f);
    // The bottom limit is -1 - 1.6 = -2.6. The drop is set a thousandth above it, and a single
    // move() takes it below and back to 1.6 + 0.5 = 2.1, with a new ys and an x within the
    // screen's width.
    d->y(-1 - g.hscreenhei + 0.001f);
    d->ys = -0.01f;
    d->move();
    EXPECT_FLOAT_EQ(d->y(), g.hscreenhei + 0.5f);
    EXPECT_GE(d->ys, -0.05f);
    EXPECT_GE(d->x(), -g.hscreenwid);
    EXPECT_LE(d->x(), g.hscreenwid);
}

}  // namespace
}  // namespace world
