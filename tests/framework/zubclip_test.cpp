/*
 * Checks how a zubclip drives its sprite animator: playing, stopping, holding through the game
 * pause and answering frame queries. Clips come from attachmovie and get a tick to start before
 * they are examined. The pause is the shared flag g.paused, which a clip notices on a tick and not
 * when the flag is set.
 */
#include <gtest/gtest.h>

#include "engine/toolkit/sprite_animator.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "framework/zubanimation.hpp"
#include "framework/zubclip.hpp"
#include "fw_fixture.hpp"

namespace {

using ZubClip = fw::FrameworkTest;

zubclip* clipof(engine::GameObject* o) {
    return o->getComponent<zubclip>();
}

TEST_F(ZubClip, PlaysItsClipOnLayerAndOrder) {
    zubclip* c = clipof(zub::attachmovie("spin", 0, 0, nullptr, "m5", 0));
    tick();
    EXPECT_TRUE(c->playing);
    EXPECT_EQ(c->totalframes, 4);
    ASSERT_TRUE(c->animator);
    EXPECT_EQ(c->animator->currentClip()->name, "spin");
    EXPECT_EQ(c->a->getComponent<engine::SpriteBase>()->sortingLayerName, "m5");
    EXPECT_EQ(c->a->getComponent<engine::SpriteBase>()->sortingOrder, 1);
    const int f = c->currentframe();
    tick();
    // The modulus covers the wrap: with four frames, frame 3 is followed by 0.
    EXPECT_EQ(c->currentframe(), (f + 1) % 4);  // 60 fps: one frame per tick
    c->gotoandstop(2);
    tick(2);
    EXPECT_EQ(c->currentframe(), 2);
    EXPECT_FALSE(c->playing);
}

TEST_F(ZubClip, GamePauseHoldsAndUnpauseContinuesWhereItStood) {
    zubclip* running = clipof(zub::attachmovie("spin", 0, 0, nullptr, "m5", 0));
    zubclip* stopped = clipof(zub::attachmovie("blink", 0, 0, nullptr, "m5", 0));
    tick(2);
    // Stopped before the pause, so this clip must not be marked for restarting when the pause
    // ends.
    stopped->stop();
    g.paused = 1;
    tick();
    EXPECT_FALSE(running->playing);
    // The pause clears playing, so this second flag is what remembers that the clip was running
    // and has to go on afterwards.
    EXPECT_TRUE(running->playafterpause);
    const int held = running->currentframe();
    tick(3);
    EXPECT_EQ(running->currentframe(), held);
    g.paused = 0;
    tick();
    EXPECT_TRUE(running->playing);
    EXPECT_FALSE(stopped->playing);                      // stopped by code: stays stopped
    EXPECT_EQ(running->currentframe(), (held + 1) % 4);  // continued, not restarted at 0
}

TEST_F(ZubClip, FrameQueriesOnAnyObject) {
    engine::GameObject* nothing = engine::GameObject::create("nothing");
    EXPECT_EQ(zub::getcurrentframe(nothing), -1);
    EXPECT_TRUE(logged("zub.getcurrentframe failed for nothing"));
    zub::setcurrentframe(nothing, 2);
    EXPECT_TRUE(logged("zub.setcurrentframe failed for nothing"));
    // A null object gives the same -1 as an object with nothing to query.
    EXPECT_EQ(zub::getcurrentframe(nullptr), -1);

    engine::GameObject* both = zub::attachmovie("spin", 0, 0, nullptr, "m5", 0);
    auto* ani = both->addComponent<zubanimation>();
    tick();
    const int clipframe = clipof(both)->currentframe();
    // When an object has both components the query and the setter go to the animation, and the
    // clip keeps its frame.
    zub::setcurrentframe(both, 3);
    EXPECT_EQ(ani->currentframe(), 3);
    EXPECT_EQ(clipof(both)->currentframe(), clipframe);
    EXPECT_EQ(zub::getcurrentframe(both), 3);
}

TEST_F(ZubClip, PauseAllAnimations) {
    ASSERT_TRUE(zub::parseXMLzubanimation("trio"));
    zubclip* c = clipof(zub::attachmovie("spin", 0, 0, nullptr, "m5", 0));
    auto* ani = zub::attachani("trio", 0, 0, nullptr, "m5", 0, true)->getComponent<zubanimation>();
    tick();
    // Also reaches an animation attached to ignore the time scale, which a normal game pause
    // leaves running.
    zub::pauseallanimations();
    EXPECT_FALSE(ani->playing);
    EXPECT_TRUE(c->animator->isPaused());
}

}  // namespace
