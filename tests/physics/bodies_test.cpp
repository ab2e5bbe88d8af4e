/*
 * Runs rigid bodies through whole engine ticks and checks where they end up, what they touch and
 * when queries can see their colliders. The world tests share one pattern: build objects with the
 * fixture's make, box and circle, advance time with tick or runTicks, then read transforms, body
 * state or the events handed over by take. Gravity starts at zero in the fixture, so a test that
 * needs falling sets it first. The closing test covers layer names alone; they are static state,
 * so it resets them before and after itself.
 */
#include <algorithm>

#include "physics_fixture.hpp"

namespace phys_test {
using namespace engine;
using Events = std::vector<std::string>;

TEST_F(PhysicsTest, Bodies_GravityScaleAndVelocity) {
    world->setGravity({0, -9.81f});
    GameObject* faller = make("Faller", {0, 10}, Body::Dynamic);
    circle(faller, 0.5f);
    GameObject* floater = make("Floater", {5, 10}, Body::Dynamic);
    circle(floater, 0.5f);
    floater->getComponent<Rigidbody2D>()->gravityScale = 0;
    // Sixty ticks of 1/60 s make one second, so the speed reaches 9.81 and the fall is about 5
    // units, from 10 to near 5. That is why the height limit below is 6.
    engine_->runTicks(60);
    EXPECT_NEAR(faller->getComponent<Rigidbody2D>()->velocity().y, -9.81f, 0.05f);
    EXPECT_LT(faller->transform().position().y, 6.f);
    EXPECT_FLOAT_EQ(floater->transform().position().y, 10.f);
}

TEST_F(PhysicsTest, Bodies_BouncinessFromSharedMaterial) {
    world->setGravity({0, -9.81f});
    auto bouncy = std::make_shared<PhysicsMaterial2D>();
    bouncy->bounciness = 1.f;
    GameObject* ground = make("Ground", {0, -0.5f});
    box(ground, {20, 1});
    GameObject* dull = make("Dull", {-3, 2}, Body::Dynamic);
    circle(dull, 0.5f);
    GameObject* ball = make("Ball", {3, 2}, Body::Dynamic);
    // Just one side of the contact carries the bouncy material: the ground has none, and the ball
    // must still rebound. The dull circle is the control.
    circle(ball, 0.5f)->sharedMaterial = bouncy;
    float ballTop = 0;
    for (int i = 0; i < 120; ++i) {
        engine_->tick();
        // The 1.5 unit fall takes about 0.55 s, or 33 ticks, and the rebound peaks near tick 66.
        // Skipping the first 61 ticks keeps the starting height of 2 out of the maximum.
        if (i > 60) ballTop = std::max(ballTop, ball->transform().position().y);
    }
    EXPECT_GT(ballTop, 1.5f);
    EXPECT_NEAR(dull->transform().position().y, 0.5f, 0.05f);
}

// Non-dynamic colliders join Box2D's solver only when a dynamic body comes near: one that
// starts far away must still land on them, whether they stand or move by velocity.
TEST_F(PhysicsTest, Bodies_DynamicBodyFromAfarLandsOnNonDynamicColliders) {
    struct Case {
        const char* name;
        Body body;
        Vec2 platformVelocity;
    };
    const Case cases[] = {
        {"bodyless ground", Body::None, {0, 0}},
        {"static body", Body::Static, {0, 0}},
        {"kinematic platform sliding in", Body::Kinematic, {2, 0}},
    };
    world->setGravity({0, -9.81f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* ground = make("Ground", {-3, 0}, c.body);
        // The box spans x from -6 to 0 at first. At speed 2 the kinematic one has moved nearly 5
        // units when the ball arrives, so it then lies under x = 0.
        box(ground, {6, 1});
        if (c.body == Body::Kinematic)
            ground->getComponent<Rigidbody2D>()->setVelocity(c.platformVelocity);
        GameObject* ball = make("Ball", {0, 30}, Body::Dynamic);
        circle(ball, 0.5f);
        // Falling 29 units takes about 146 ticks, so 150 leaves a few ticks of rest. The ball's
        // centre then sits at 0.5 for the box top plus 0.5 for its radius.
        engine_->runTicks(150);
        EXPECT_NEAR(ball->transform().position().y, 1.f, 0.05f);
        Events e = take();
        EXPECT_EQ(std::count(e.begin(), e.end(), "Ball collisionEnter Ground"), 1);
        destroy(ground);
        destroy(ball);
        engine_->tick();
        // The next case reuses the names Ball and Ground, so events left over from this one would
        // spoil its count.
        take();
    }
}

TEST_F(PhysicsTest, Bodies_MovePositionReachesTargetAndMakesContacts) {
    GameObject* mover = make("Mover", {0, 0}, Body::Kinematic);
    box(mover, {1, 1}, true);
    GameObject* head = make("Head", {3, 0});
    box(head);
    auto* rb = mover->getComponent<Rigidbody2D>();
    rb->movePosition({3, 0});
    // A single tick must cover the whole 3 units. The velocity reads zero afterwards, so the body
    // does not drift on past its target.
    engine_->tick();
    EXPECT_NEAR(mover->transform().position().x, 3.f, 1e-4f);
    EXPECT_EQ(rb->velocity(), Vec2(0, 0));
    // One trigger pair gives two events, one for each side.
    EXPECT_EQ(take().size(), 2u);
    // While time stands still the move waits.
    rb->movePosition({6, 0});
    engine_->time().setTimeScale(0);
    engine_->tick();
    EXPECT_NEAR(mover->transform().position().x, 3.f, 1e-4f);
    engine_->time().setTimeScale(1);
    engine_->tick();
    EXPECT_NEAR(rb->position().x, 6.f, 1e-4f);
}

TEST_F(PhysicsTest, Bodies_RotationAndTeleport) {
    GameObject* go = make("Spinner", {0, 0}, Body::Kinematic);
    box(go, {2, 0.2f});
    auto* rb = go->getComponent<Rigidbody2D>();
    // Angular velocity is in degrees per second, so 60 ticks give a quarter turn.
    rb->setAngularVelocity(90.f);
    engine_->runTicks(60);
    EXPECT_NEAR(rb->rotation(), 90.f, 0.1f);
    EXPECT_NEAR(go->transform().eulerAngles().z, 90.f, 0.1f);
    // The turned bar now blocks a vertical ray, not a horizontal one at y = 0.8.
    EXPECT_TRUE(world->raycast({0, 0.8f}, {1, 0}, 5.f));
    rb->setAngularVelocity(0);
    rb->setPosition({10, 0});
    // No tick follows setPosition: the transform and the ray below must see the new place at once.
    // The upright bar is 0.2 wide, which puts its left face at 10 - 0.1 = 9.9.
    EXPECT_EQ(go->transform().position().x, 10.f);
    EXPECT_NEAR(world->raycast({0, 0}, {1, 0}).distance, 9.9f, 1e-4f);
}

TEST_F(PhysicsTest, Bodies_DisabledBodyTakesItsCollidersOut) {
    GameObject* go = make("Body", {0, 0}, Body::Kinematic);
    box(go);
    auto* rb = go->getComponent<Rigidbody2D>();
    EXPECT_TRUE(world->overlapPoint({0, 0}));
    // The collider itself stays enabled here; switching off its body is enough to hide it from
    // queries, again without a tick.
    rb->setEnabled(false);
    EXPECT_EQ(world->overlapPoint({0, 0}), nullptr);
    rb->setEnabled(true);
    EXPECT_TRUE(world->overlapPoint({0, 0}));
    destroy(rb);  // without a body the collider is static
    EXPECT_TRUE(world->overlapPoint({0, 0}));
    EXPECT_EQ(go->getComponent<Collider2D>()->attachedRigidbody(), nullptr);
}

// spoil gives a new object one collider that must get no shape, and reason is a fragment that the
// resulting log line must contain.
struct DegenerateCase {
    const char* name;
    void (*spoil)(GameObject* go);
    const char* reason;
};

TEST_F(PhysicsTest, Colliders_DegenerateShapesAreRefusedUntilFixed) {
    const DegenerateCase cases[] = {
        {"zero box size",
         [](GameObject* go) {
             go->addComponent<BoxCollider2D>()->size = {0, 1};
         },
         "zero size"},
        {"zero radius", [](GameObject* go) { go->addComponent<CircleCollider2D>()->radius = 0; },
         "zero size"},
        {"two polygon points",
         [](GameObject* go) {
             go->addComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 0}};
         },
         "fewer than 3 points"},
        {"non-convex polygon",
         [](GameObject* go) {
             // The point (1, 0.5) lies below the top edge between (2, 2) and (0, 2) and makes the
             // notch.
             go->addComponent<PolygonCollider2D>()->points = {
                 {0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}};
         },
         "non-convex"},
        {"collinear polygon",
         [](GameObject* go) {
             // Three points pass the count check, so the refusal has to come from the missing
             // area.
             go->addComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 0}, {2, 0}};
         },
         "no area"},
        {"nine polygon points",
         [](GameObject* go) {
             auto* p = go->addComponent<PolygonCollider2D>();
             p->points.clear();
             // A step of 0.698 rad is about 40 degrees, so nine points go once round the unit
             // circle. The outline is convex and its count is the sole reason to refuse it.
             for (int i = 0; i < 9; ++i)
                 p->points.push_back({std::cos(i * 0.698f), std::sin(i * 0.698f)});
         },
         "more than 8"},
        {"one edge point",
         [](GameObject* go) {
             go->addComponent<EdgeCollider2D>()->points = {{0, 0}};
         },
         "fewer than 2"},
        {"zero scale axis",
         [](GameObject* go) {
             go->transform().setLocalScale({1, 0, 1});
             go->addComponent<BoxCollider2D>();
         },
         "zero scale"},
    };
    for (const DegenerateCase& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        GameObject* go = make("Bad", {0, 0}, Body::Dynamic);
        c.spoil(go);
        // Two ticks, so that a warning repeated on each tick would show up as a second line.
        engine_->runTicks(2);
        auto* col = go->getComponent<Collider2D>();
        EXPECT_FALSE(col->hasShape());
        ASSERT_EQ(logLines.size(), 1u);  // once, not every tick
        EXPECT_NE(logLines[0].find(c.reason), std::string::npos) << logLines[0];
        EXPECT_NE(logLines[0].find("'Bad'"), std::string::npos) << logLines[0];
        destroy(go);
        engine_->tick();
    }
    // Fixing the field gives the shape back at the next sync.
    GameObject* go = make("Fixed", {0, 0});
    auto* b = box(go, {0, 0});
    EXPECT_EQ(world->overlapPoint({0, 0}), nullptr);
    b->size = {1, 1};
    // The query does the sync itself: no tick runs between setting the size and finding the box.
    EXPECT_EQ(world->overlapPoint({0, 0}), b);
}

TEST(LayerMask, NamesAndMasks) {
    LayerMask::resetNames();
    EXPECT_EQ(LayerMask::nameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::layerToName(31), "SingleCast");
    EXPECT_EQ(LayerMask::nameToLayer("people"), -1);
    LayerMask::setLayerName(9, "people");
    LayerMask::setLayerName(31, "mine");  // reserved: refused
    LayerMask::setLayerName(40, "x");     // outside: refused
    EXPECT_EQ(LayerMask::nameToLayer("people"), 9);
    EXPECT_EQ(LayerMask::layerToName(31), "SingleCast");
    EXPECT_EQ(LayerMask::layerToName(-1), "");
    // The unknown name adds no bit, so the result is 1 + 512 = 513.
    EXPECT_EQ(LayerMask::getMask({"Default", "people", "nope"}), (1u << 0) | (1u << 9));
    LayerMask::resetNames();
}

}  // namespace phys_test
