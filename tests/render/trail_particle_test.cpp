/*
 * Steps a headless engine tick by tick and checks what trails and particle systems leave behind,
 * through counts, positions and a few pixels read back. Each test creates an object, adds the
 * component, sets its fields, ticks and then reads the state. Expected numbers follow from ticks
 * of 1/60 s, so a time in seconds times 60 gives the ticks to run. The drawing tests rely on the
 * fixture's scale of one world unit to one pixel.
 */
#include "engine/render/particle_system.hpp"
#include "engine/render/trail_renderer.hpp"
#include "render_fixture.hpp"

using namespace engine;
using rt::px;

namespace {

class TrailTest : public rt::RenderFixture {
protected:
    /// Moves the object by `step` per tick for n ticks.
    void run(GameObject& go, Vec3 step, int n) {
        for (int i = 0; i < n; ++i) {
            // Moves first and ticks second, so every tick sees the new position: five unit steps
            // from the origin leave five points, with none at the start.
            go.transform().setPosition(go.transform().position() + step);
            eng.tick();
        }
    }
};

TEST_F(TrailTest, PointsAgeOutAfterTime) {
    auto* go = GameObject::create("runner");
    auto* trail = go->addComponent<TrailRenderer>();
    trail->time = 0.1f;  // 6 ticks
    trail->minVertexDistance = 0.5f;
    // Each unit step exceeds the 0.5 minimum, so each tick adds a point. With a life of 6 ticks
    // about six survive, and the bounds of 5 and 7 allow one tick either way at the expiry edge.
    run(*go, {1, 0, 0}, 20);
    EXPECT_GE(trail->positionCount(), 5);
    EXPECT_LE(trail->positionCount(), 7);
    // The highest index is the newest point.
    EXPECT_NEAR(trail->position(trail->positionCount() - 1).x, 20.f, 1e-4f);

    // Below the minimum distance nothing is added; old points still expire.
    run(*go, {0.1f, 0, 0}, 10);
    // Ten steps of 0.1 go from 20 to 21, so new points land near 20.5 and 21. Ten ticks also
    // outlast the 6-tick life, so everything from the first run, up to x = 20, must be gone.
    EXPECT_LE(trail->positionCount(), 2);
    for (int i = 0; i < trail->positionCount(); ++i)
        EXPECT_GT(trail->position(i).x, 20.2f);
}

TEST_F(TrailTest, EmittingClearAndDetachKeepWorldPoints) {
    auto* runner = GameObject::create("runner");
    auto* trailGo = GameObject::create("trail");
    trailGo->transform().setParent(&runner->transform(), false);
    trailGo->transform().setLocalPosition({0, 0.3f, 0});
    auto* trail = trailGo->addComponent<TrailRenderer>();
    // Ten seconds is far longer than this test runs, so no point expires and the count changes
    // only by adding or clearing.
    trail->time = 10.f;
    run(*runner, {1, 0, 0}, 5);
    ASSERT_EQ(trail->positionCount(), 5);
    // The y of 0.3 comes from the local offset under the runner, which shows that points are
    // stored in world space.
    const Vec3 last = trail->position(4);
    EXPECT_NEAR(last.y, 0.3f, 1e-5f);

    // Detached and left lying: no new points while the runner moves on.
    trailGo->transform().setParent(nullptr, true);
    run(*runner, {1, 0, 0}, 5);
    EXPECT_EQ(trail->positionCount(), 5);
    EXPECT_EQ(trail->position(4), last);

    trail->emitting = false;
    // A jump of this size would add a point if emission were on. Switching it off keeps the old
    // points, and only clear() removes them.
    trailGo->transform().setPosition({100, 0, 0});
    run(*runner, {1, 0, 0}, 2);
    EXPECT_EQ(trail->positionCount(), 5);
    trail->clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailTest, DrawsFromStartWidthAtObject) {
    auto* go = GameObject::create("trail");
    auto* trail = go->addComponent<TrailRenderer>();
    trail->startWidth = 6;
    trail->endWidth = 6;
    trail->startColor = {1, 0, 0, 1};
    trail->endColor = {1, 0, 0, 1};
    trail->time = 10;
    // One tick at each end lays a band from x = -10 to 10 that reaches 3 units above and below y =
    // 0. Pixel (16, 16) is the world origin, so row 21 lies 5 units up, outside the band.
    go->transform().setPosition({-10, 0, 0});
    eng.tick();
    go->transform().setPosition({10, 0, 0});
    eng.tick();
    EXPECT_TRUE(rt::near(renderAt(16, 16), px(255, 0, 0)));
    EXPECT_TRUE(rt::near(rs->readPixel(16, 21), px(0, 0, 0)));  // 5 above the line: outside
}

class ParticleTest : public rt::RenderFixture {
protected:
    // A one-shot emitter: ten particles at once, no steady rate, each living exactly one second.
    // Tests count on these values, so changing one here shifts their expected numbers.
    ParticleSystem* burst(const char* name, GameObject* parent = nullptr) {
        auto* go = GameObject::create(name);
        if (parent) go->transform().setParent(&parent->transform(), false);
        auto* ps = go->addComponent<ParticleSystem>();
        ps->looping = false;
        ps->duration = 0.5f;
        ps->rateOverTime = 0;
        ps->burstCount = 10;
        ps->startLifetime = {1.f, 1.f};
        ps->startSpeed = {1.f, 3.f};
        return ps;
    }
};

TEST_F(ParticleTest, BurstLivesItsLifetimeThenDies) {
    auto* ps = burst("fx");
    EXPECT_TRUE(ps->isAlive());  // plays on awake
    eng.tick();
    EXPECT_EQ(ps->particleCount(), 10);
    // 51 ticks are 0.85 s, past the 0.5 s duration but within the particles' one second, so the
    // system still counts as alive. The next 15 reach 1.1 s.
    eng.runTicks(50);
    EXPECT_TRUE(ps->isAlive());
    eng.runTicks(15);  // past 1 s of life
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, IsAliveAsksChildren) {
    auto* parent = burst("parent");
    // With no burst and no automatic start the parent has nothing of its own, so only the child
    // can make isAlive(true) hold.
    parent->burstCount = 0;
    parent->playOnAwake = false;
    auto* child = burst("child", &parent->gameObject());
    child->startLifetime = {3.f, 3.f};
    eng.runTicks(2);
    EXPECT_FALSE(parent->isAlive(false));
    EXPECT_TRUE(parent->isAlive(true));
    // Both calls are needed: clear() drops the living particles and stop() ends emission.
    child->clear();
    child->stop();
    EXPECT_FALSE(parent->isAlive(true));
}

TEST_F(ParticleTest, SimulateIsSeededAndLeavesPaused) {
    auto* a = burst("a");
    auto* b = burst("b");
    a->simulate(0.5f, true, true);
    // Two steps of 0.25 s must match one of 0.5 s. The call without the restart flag carries on
    // from where the first ended.
    b->simulate(0.25f, true, true);
    b->simulate(0.25f);
    EXPECT_TRUE(a->isPaused());
    ASSERT_EQ(a->particleCount(), 10);
    const auto pa = a->particlePositions(), pb = b->particlePositions();
    ASSERT_EQ(pa.size(), pb.size());
    for (size_t i = 0; i < pa.size(); ++i) {
        EXPECT_NEAR(pa[i].x, pb[i].x, 1e-4f);
        EXPECT_NEAR(pa[i].y, pb[i].y, 1e-4f);
    }
    // Paused: ticking does not move it.
    eng.runTicks(3);
    EXPECT_EQ(a->particlePositions()[0], pa[0]);
    // Restart from the same seed reproduces the start.
    a->simulate(0.5f, true, true);
    EXPECT_NEAR(a->particlePositions()[3].x, pa[3].x, 1e-4f);
    a->randomSeed = 99;
    a->simulate(0.5f, true, true);
    // Sums the shift on both axes, so a difference on either one is enough to show that the new
    // seed took effect.
    EXPECT_GT(std::abs(a->particlePositions()[3].x - pa[3].x) +
                  std::abs(a->particlePositions()[3].y - pa[3].y),
              1e-4f);
}

TEST_F(ParticleTest, TimeScaleZeroFreezesScaledSystemsOnly) {
    auto* scaled = burst("scaled");
    auto* unscaled = burst("unscaled");
    unscaled->useUnscaledTime = true;
    scaled->gravity = unscaled->gravity = {0, -10};
    // One tick at normal speed emits the particles, which must exist before index 0 is read.
    eng.tick();
    eng.time().setTimeScale(0);
    const Vec3 s0 = scaled->particlePositions()[0], u0 = unscaled->particlePositions()[0];
    eng.runTicks(10);
    EXPECT_EQ(scaled->particlePositions()[0], s0);
    EXPECT_NE(unscaled->particlePositions()[0], u0);
    eng.time().setTimeScale(1);
}

TEST_F(ParticleTest, LoopingRateEmitsPerSecondAndStopEndsEmission) {
    auto* go = GameObject::create("rain");
    auto* ps = go->addComponent<ParticleSystem>();
    ps->rateOverTime = 30;
    ps->duration = 0.5f;
    ps->looping = true;
    ps->startLifetime = {10, 10};
    eng.runTicks(60);
    // 30 per second over 60 ticks gives 30, with one allowed for rounding. Without looping,
    // emission would end at 0.5 s with about 15. The 10 s lifetime keeps any from dying during the
    // test.
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    ps->stop();
    eng.runTicks(30);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    EXPECT_TRUE(ps->isAlive());
    // The second argument also removes the living particles, which a plain stop() leaves to live
    // out their time.
    ps->stop(true, true);
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleTest, DrawsParticles) {
    auto* ps = burst("dot");
    ps->startSpeed = {0, 0};
    ps->startSize = {6, 6};
    ps->startColor = {{0, 1, 0, 1}, {0, 1, 0, 1}};
    ps->burstCount = 1;
    eng.tick();
    EXPECT_TRUE(rt::near(renderAt(16, 16), px(0, 255, 0)));
}

TEST_F(ParticleTest, RangeAndSeedFieldsTakeDataValues) {
    auto* ps = burst("data");
    // Sets a field by its name through the type information, as data would. False means either an
    // unknown field or a refused value.
    auto set = [&](const char* field, Value v) {
        const FieldInfo* f = ps->type().findField(field);
        return f && f->set(*ps, v, {});
    };
    auto list = [](std::initializer_list<Value> l) { return Value{ValueList(l)}; };
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};

    EXPECT_TRUE(set("startSize", list({Value{0.25f}})));  // one entry: a constant
    EXPECT_EQ(ps->startSize.min, 0.25f);
    EXPECT_EQ(ps->startSize.max, 0.25f);
    EXPECT_TRUE(set("startLifetime", list({Value{1}, Value{2.5f}})));
    EXPECT_EQ(ps->startLifetime.min, 1.f);
    EXPECT_EQ(ps->startLifetime.max, 2.5f);
    EXPECT_TRUE(set("startColor", list({Value{red}, Value{blue}})));
    EXPECT_EQ(ps->startColor.min, red);
    EXPECT_EQ(ps->startColor.max, blue);
    EXPECT_TRUE(set("randomSeed", Value{42}));
    EXPECT_EQ(ps->randomSeed, 42u);

    struct Bad {
        const char* field;
        Value value;
    } bad[] = {
        {"startSpeed", list({})},
        {"startSpeed", list({Value{1.f}, Value{2.f}, Value{3.f}})},
        {"startSpeed", Value{1.f}},
        {"startSpeed", list({Value{std::string("fast")}})},
        {"startColor", list({Value{1.f}})},
        {"randomSeed", Value{-1}},
        {"maxParticles", Value{2000000000}},
        {"burstCount", Value{ParticleSystem::kParticleLimit + 1}},
        {"burstCount", Value{-1}},
    };
    // Covers wrong list lengths, a bare number where a range is due, wrong element types,
    // negatives and values over the limit.
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.field);
        EXPECT_FALSE(set(b.field, b.value));
    }
    EXPECT_EQ(ps->startSpeed.min, 1.f);  // unchanged by the refused values
    EXPECT_EQ(ps->startSpeed.max, 3.f);
    EXPECT_EQ(ps->randomSeed, 42u);
    EXPECT_EQ(ps->maxParticles, 1000);
    EXPECT_EQ(ps->burstCount, 10);
    // The limit itself is accepted, while one more was refused above.
    EXPECT_TRUE(set("maxParticles", Value{ParticleSystem::kParticleLimit}));
    EXPECT_TRUE(set("burstCount", Value{12}));
    EXPECT_EQ(ps->burstCount, 12);
    const Value back = ps->type().findField("startLifetime")->get(*ps);
    ASSERT_TRUE(std::holds_alternative<ValueList>(back.v));
    EXPECT_EQ(std::get<ValueList>(back.v).size(), 2u);
}

TEST_F(ParticleTest, CountsAndRatesFromCodeStopAtTheLimit) {
    auto* ps = burst("huge");
    // Plain assignment skips the field checks, so the system has to cap the numbers as it emits. A
    // rate of 3e38 is about 5e36 per tick, far beyond what an integer count can hold.
    ps->maxParticles = 2000000000;
    ps->burstCount = 2000000000;
    ps->looping = true;
    ps->rateOverTime = 3e38f;
    eng.runTicks(3);
    EXPECT_EQ(ps->particleCount(), ParticleSystem::kParticleLimit);
}

}  // namespace
