/*
 * Drives the motion behaviours frame by frame and compares position, scale, alpha or angle with
 * values worked out by hand. A tick stands for 1/60 s, so delays given in seconds turn into tick
 * counts, and the checks sit just before and just after a boundary. Fields have to be filled
 * before the object becomes active, which is why build takes a lambda instead of letting a test
 * set them afterwards. Behaviours that share state through g, such as the pause flag, the float
 * records and the shake counter, are checked there as well as on the object.
 */
#include <cmath>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/toolkit/sprite.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "framework/autoblinkgameobject.hpp"
#include "framework/autocenter.hpp"
#include "framework/autofadegameobject.hpp"
#include "framework/autojigglegameobject.hpp"
#include "framework/automovegameobject.hpp"
#include "framework/autoseesaw.hpp"
#include "framework/autoshakescreen.hpp"
#include "framework/autoyfloat.hpp"
#include "framework/randomrotation.hpp"
#include "motion_fixture.hpp"

namespace {

using engine::Vec3;

class MotionBehavioursTest : public motion::MotionTest {};

TEST_F(MotionBehavioursTest, BounceEntranceSpeedsUpBouncesAndLosesSpeed) {
    auto* m = build<automovegameobject>("bouncer", [](automovegameobject& b) {
        b.bounceMode = true;
        b.deltaX = 1;
    });
    EXPECT_EQ(m->x(), -999.f);  // parked until the delay has passed
    tick();
    EXPECT_FLOAT_EQ(m->x(), 1.f);
    // The bounce formulas in float: speed from 0.2 growing by 0.02; 0.3 kept at the first
    // contact, 0.6 at later ones.
    float x = 1.f, xs = 1.f / -5.f, div = 0.3f;
    // The pull is a tenth of the starting speed, -0.2 / 10 = -0.02, so the first step moves by
    // -0.22 and lands on 0.78.
    const float grav = xs / 10.f;
    int contacts = 0;
    for (int i = 0; i < 200; ++i) {
        xs += grav;
        float nx = x + xs;
        if (nx < 0.f) {
            nx = 0.f;
            // The rebound uses div as it stood before this contact. Doubling it first would make
            // the first bounce keep 0.6 of the speed instead of 0.3.
            xs = -(xs * div);
            if (contacts++ == 0) div = std::min(2.f * div, 0.7f);
        }
        x = nx;
        tick();
        SCOPED_TRACE(i);
        // A fatal check, because the simulation feeds on its own last position and one wrong frame
        // would make the later ones fail too.
        ASSERT_FLOAT_EQ(m->x(), x);
        if (i == 0) {
            EXPECT_FLOAT_EQ(m->x(), 1.f - 0.22f);
        }
    }
    // With fewer than two contacts the larger factor would not have been applied to any rebound,
    // and the comparison above would prove little about it.
    EXPECT_GE(contacts, 2);
    EXPECT_FLOAT_EQ(m->bouncediv, 0.6f);
    EXPECT_FLOAT_EQ(m->y(), 0.f);
}

TEST_F(MotionBehavioursTest, GlideCoversAThirdAndStopsAfterFiveSeconds) {
    auto* m = build<automovegameobject>("glider",
                                        [](automovegameobject& b) {
                                            b.deltaY = 3;
                                            b.delay = 0.5f;
                                        },
                                        {2, 1, 0});
    tick(30);  // exactly 0.5 s: not yet more than the delay
    EXPECT_EQ(m->y(), -999.f);
    tick();
    // The first frame after the delay places the object at its own position plus the delta, 1 + 3
    // = 4.
    ASSERT_FLOAT_EQ(m->y(), 4.f);
    tick();
    // A third of the remaining way is covered per frame: from 4 towards 1 that is one unit, giving
    // 3. x has no delta here and rests at 2.
    EXPECT_FLOAT_EQ(m->y(), 4.f + (1.f - 4.f) / 3.f);
    EXPECT_FLOAT_EQ(m->x(), 2.f);
    // 300 ticks are 5 s, counted on top of the frames already spent gliding, so the time limit has
    // passed.
    tick(300);
    EXPECT_FALSE(m->enabled());
}

TEST_F(MotionBehavioursTest, JiggleEntranceStartsAtFromScaleAndSpringsOutOfPhase) {
    auto* j = build<autojigglegameobject>("jelly", [](autojigglegameobject& b) { b.sfx = "zpop3"; },
                                          {1, 2, 0});
    EXPECT_EQ(j->x(), -999.f);
    tick();
    EXPECT_FLOAT_EQ(j->x(), 1.f);
    // The missing sound costs a trace line and nothing more: the entrance goes on in the ticks
    // that follow.
    EXPECT_TRUE(logged("Warning! Sound zpop3 not found!"));
    tick();
    EXPECT_FLOAT_EQ(j->scaleX(), 1.6f);
    EXPECT_FLOAT_EQ(j->scaleY(), 1.6f);
    tick();
    EXPECT_LT(j->scaleX(), 1.6f);
    // The two axes leave the common start scale at different rates, which gives the wobble. Equal
    // values would mean a plain zoom.
    EXPECT_NE(j->scaleX(), j->scaleY());
    // The spring is given more than six seconds to die down. The tolerance of 0.05 allows for it
    // being switched off close to 1 and not exactly on it.
    tick(400);
    EXPECT_FALSE(j->enabled());
    EXPECT_NEAR(j->scaleX(), 1.f, 0.05f);
}

TEST_F(MotionBehavioursTest, FloatStepsInLoopAndHoldsWhilePaused) {
    auto* f = build<autoyfloat>("hover",
                                [](autoyfloat& b) {
                                    b.range = 0.02f;
                                    b.speed = 0.001f;
                                },
                                {0, 1, 0});
    tick();
    EXPECT_FLOAT_EQ(f->y(), 1.f + 0.02f);
    // The velocity is applied first and reduced afterwards: y rises by the full 0.02, and 0.02 -
    // 0.001 = 0.019 is stored for the next frame.
    EXPECT_FLOAT_EQ(g.zubfloating[f->gameObject().instanceId()]["fs"], 0.019f);
    g.paused = 1;
    const float held = f->y();
    tick(5);
    EXPECT_FLOAT_EQ(f->y(), held);
}

TEST_F(MotionBehavioursTest, BlinkStepsAThirtiethAndSnapsAfterHalfASecondAndSixFrames) {
    auto* b = build<autoblinkgameobject>("blink", [](autoblinkgameobject&) {});
    tick();
    // A full swing in 0.5 s at 60 frames a second takes 30 steps of 1/30 each.
    const float astep = (1.f - 0.f) / (0.5f * 60.f);
    EXPECT_FLOAT_EQ(b->astep, astep);
    EXPECT_EQ(b->showtime, 5);
    int snapped = -1;
    // Counting starts at 2 because the first tick has already run. The bound of 60 ends the loop
    // if no snap comes, and snapped then stays -1 and fails the check below.
    for (int i = 2; i <= 60 && snapped < 0; ++i) {
        tick();
        if (b->alpha() == 1.f) snapped = i;
    }
    // One starting frame, 30 fading steps and 6 frames of hold put the snap on tick 37.
    EXPECT_EQ(snapped, 1 + 30 + 6);
    tick();
    EXPECT_FLOAT_EQ(b->alpha(), 1.f - astep);
}

TEST_F(MotionBehavioursTest, FadesOfZeroTimeTakeOneFrame) {
    auto* b = build<autoblinkgameobject>("blink0", [](autoblinkgameobject& x) { x.fadeTime = 0; });
    auto* f = build<autofadegameobject>("fade0", [](autofadegameobject& x) { x.fadeTime = 0; });
    tick(3);
    // A zero fade time gives a step of the whole range. Dividing by it would give an infinite step
    // and an alpha that is no longer a finite number.
    EXPECT_FLOAT_EQ(b->astep, 1.f);
    EXPECT_TRUE(std::isfinite(b->alpha()));
    EXPECT_FLOAT_EQ(f->alpha(), 1.f);
    EXPECT_FALSE(f->enabled());
}

TEST_F(MotionBehavioursTest, FadeRunsOnceAfterItsDelayAndRestartsOnEnabling) {
    auto* f = build<autofadegameobject>("fade", [](autofadegameobject& x) {
        x.delay = 0.5f;
        x.fadeTime = 0.5f;
    });
    // The checks fall at 20, 40 and 70 ticks, about 0.33 s, 0.67 s and 1.17 s: inside the delay,
    // halfway through the fade, and past its end at 1 s.
    tick(20);
    EXPECT_FLOAT_EQ(f->alpha(), 0.f);
    tick(20);
    EXPECT_GT(f->alpha(), 0.f);
    EXPECT_LT(f->alpha(), 1.f);
    tick(30);
    EXPECT_FLOAT_EQ(f->alpha(), 1.f);
    EXPECT_FALSE(f->enabled());
    const float before = f->timestart;
    f->setEnabled(true);
    EXPECT_GT(f->timestart, before);
}

TEST_F(MotionBehavioursTest, CenterKeepsHalfTheWidthLeftOfTheFirstX) {
    engine::GameObject* o = engine::GameObject::create("title");
    o->transform().setLocalPosition({3, 0, 0});
    auto* s = o->addComponent<engine::Sprite>();
    s->setPicture("line");
    auto* c = o->addComponent<autocenter>();
    tick();
    EXPECT_FLOAT_EQ(c->x(), 3.f - 0.5f);
    s->scale = Vec3(4, 1, 1);
    tick();
    // At four times the width the offset is 2, taken from the first x of 3. Measuring from the
    // current 2.5 would give 0.5, and the title would creep left with each change.
    EXPECT_FLOAT_EQ(c->x(), 3.f - 2.f);
}

TEST_F(MotionBehavioursTest, RandomRotationTargetsAlternateWithinTheLimit) {
    auto* r = build<randomrotation>("sway", [](randomrotation& x) {
        x.maxangle = 10;
        x.randomwait = 0;
    });
    std::vector<float> targets;
    float last = 0;
    for (int i = 0; i < 3000 && targets.size() < 12; ++i) {
        tick();
        // A target is recorded when it changes. The first frame is taken regardless, since a first
        // target of 0 would look the same as the initial value of last.
        if (r->targetangle != last || (i == 0)) {
            last = r->targetangle;
            targets.push_back(last);
        }
    }
    ASSERT_GE(targets.size(), 8u);
    for (size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(std::fabs(targets[i]), 10.f);
        if (i > 0) {
            // Neighbouring targets lie on opposite sides of zero, so their product is not
            // positive. Zero itself is allowed.
            EXPECT_LE(targets[i] * targets[i - 1], 0.f);
        }
    }
}

TEST_F(MotionBehavioursTest, RandomRotationWithNoAngleAndNoWaitStillYields) {
    auto* r = build<randomrotation>("still", [](randomrotation& x) {
        x.maxangle = 0;
        x.randomwait = 0;
    });
    tick(5);  // would hang inside one frame if the routine never waited
    EXPECT_FLOAT_EQ(r->targetangle, 0.f);
}

TEST_F(MotionBehavioursTest, SeesawTurnsAtTheLimitsFlipsAndPauses) {
    auto* s = build<autoseesaw>("walker", [](autoseesaw& x) {
        x.xs = 0.5f;
        x.xmin = -1;
        x.xmax = 1;
        x.turndelay = 0.5f;
    });
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
        tick();
        xs.push_back(s->x());
    }
    EXPECT_EQ(xs[0], 0.5f);
    EXPECT_EQ(xs[1], 1.f);
    EXPECT_EQ(xs[2], 1.f);  // passed 1: clamped back and turned
    EXPECT_EQ(s->flipX(), -1.f);
    EXPECT_EQ(s->xs, -0.5f);
    EXPECT_EQ(xs[5], 1.f);  // waiting out the turn
    // The turn delay of 0.5 s is 30 frames, so 40 more ticks outlast it and the walker is moving
    // left again.
    tick(40);
    EXPECT_LT(s->x(), 1.f);
}

TEST_F(MotionBehavioursTest, ShakeOffsetsTheCameraWhileTheCounterRuns) {
    engine::GameObject* camobj = engine::GameObject::create("ToolkitCamera");
    camobj->addComponent<engine::Camera>();
    g.camera = camobj->addComponent<engine::ToolkitCamera>();
    camobj->transform().setPosition({0, 0, -10});
    engine::GameObject::create("shaker")->addComponent<autoshakescreen>();
    g.shakescreen = 3;
    tick();
    Vec3 p = camobj->transform().position();
    EXPECT_EQ(g.shakescreen, 2);
    EXPECT_LE(p.x, -0.1f);  // odd counter: to the left by 0.1 plus up to 0.1
    EXPECT_GE(p.x, -0.2f);
    EXPECT_LE(std::fabs(p.y), 0.02f + 1e-6f);
    EXPECT_EQ(p.z, -10.f);
    tick();
    const Vec3 q = camobj->transform().position();
    // The shift is measured from the previous frame's position, and the small slack covers float
    // rounding.
    EXPECT_GE(q.x - p.x, 0.1f - 1e-6f);  // even: to the right
    tick(3);
    EXPECT_EQ(g.shakescreen, 0);
    p = camobj->transform().position();
    // With the counter at 0 a further frame leaves the camera exactly where it was.
    tick();
    EXPECT_EQ(camobj->transform().position(), p);
}

}  // namespace
