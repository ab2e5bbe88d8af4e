/*
 * Checks ray casts, circle casts and overlap queries against distances worked out by hand from the
 * shapes. Objects are mostly queried right after being placed, with no step between, so queries
 * have to pick up new colliders and changed transforms themselves. A cast narrows its candidates
 * by maximum distance, layer mask and depth range, and reports the collider with its point,
 * normal, distance and fraction. Plain boxes are one unit wide, so a box centred at x = 3 is met
 * at 2.5.
 */
#include <cmath>

#include "physics_fixture.hpp"

namespace phys_test {
using namespace engine;

TEST_F(PhysicsTest, Casts_RayFirstHitHonoursLayerMask) {
    GameObject* near = make("Near", {3, 0});
    GameObject* far = make("Far", {6, 0});
    near->setLayer(8);
    box(near);
    box(far);
    RaycastHit2D any = world->raycast({0, 0}, {1, 0});
    ASSERT_TRUE(any);
    EXPECT_EQ(&any.collider->gameObject(), near);
    EXPECT_NEAR(any.distance, 2.5f, 1e-5f);
    EXPECT_NEAR(any.point.x, 2.5f, 1e-5f);
    EXPECT_NEAR(any.normal.x, -1.f, 1e-5f);

    // The mask clears bit 8 alone, which hides the near box and leaves the far one in the default
    // layer.
    RaycastHit2D masked = world->raycast({0, 0}, {1, 0}, 100.f, ~(1u << 8));
    ASSERT_TRUE(masked);
    EXPECT_EQ(&masked.collider->gameObject(), far);
    // The fraction is relative to the maximum distance passed in, so 5.5 units out of 100 gives
    // 0.055.
    EXPECT_NEAR(masked.fraction, 5.5f / 100.f, 1e-6f);

    EXPECT_FALSE(world->raycast({0, 0}, {1, 0}, 2.4f));  // stops short
    EXPECT_FALSE(world->raycast({0, 0}, {1, 0}, 100.f, 0u));
    EXPECT_FALSE(world->raycast({0, 0}, {-1, 0}));
}

TEST_F(PhysicsTest, Casts_AllHitsNearestFirstWithStartInsideAtFractionZero) {
    GameObject* inside = make("Inside", {0, 0});
    // C is created before A and B although it lies furthest away, so creation order cannot pass
    // for distance order.
    GameObject* c = make("C", {9, 0});
    GameObject* a = make("A", {3, 0});
    GameObject* b = make("B", {6, 0});
    box(inside, {2, 2});
    circle(c, 0.5f);
    box(a);
    auto* edge = b->addComponent<EdgeCollider2D>();
    edge->points = {{0, -1}, {0, 1}};
    // The direction has length 2, yet the distances below are in world units: B at 6, and C at 9 -
    // 0.5 = 8.5.
    auto hits = world->raycastAll({0, 0}, {2, 0}, 20.f);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(&hits[0].collider->gameObject(), inside);
    EXPECT_EQ(hits[0].fraction, 0.f);
    EXPECT_EQ(hits[0].point, Vec2(0, 0));
    EXPECT_EQ(&hits[1].collider->gameObject(), a);
    EXPECT_EQ(&hits[2].collider->gameObject(), b);
    EXPECT_NEAR(hits[2].distance, 6.f, 1e-5f);
    EXPECT_EQ(&hits[3].collider->gameObject(), c);
    EXPECT_NEAR(hits[3].distance, 8.5f, 1e-5f);

    RaycastHit2D first = world->raycast({0, 0}, {1, 0});
    EXPECT_EQ(&first.collider->gameObject(), inside);
    EXPECT_EQ(first.distance, 0.f);
}

TEST_F(PhysicsTest, Casts_LongCircleCastIsExact) {
    struct Case {
        const char* name;
        Vec2 origin, direction;
        float expected;  // distance travelled; < 0: miss
    };
    GameObject* target = make("Target", {100, 0});
    circle(target, 1.f);
    GameObject* wall = make("Wall", {0, -100});
    box(wall, {2, 2});
    // The moving circle touches the target when their centres are 1.4 apart, so it travels 98.6
    // head on. At height 1.39 it gets sqrt(1.96 - 1.9321) = 0.167 short of the centre, and at 1.41
    // it misses. The box top is at y = -99 and its corner at x = 1; from x = 1.2 the circle's
    // centre stops sqrt(0.16 - 0.04) = 0.346 above the corner, after about 98.65.
    const Case cases[] = {
        {"straight at a circle 100 away", {0, 0}, {1, 0}, 100.f - 1.f - 0.4f},
        {"grazing the circle's top",
         {0, 1.39f},
         {1, 0},
         100.f - std::sqrt(1.4f * 1.4f - 1.39f * 1.39f)},
        {"just passing over it", {0, 1.41f}, {1, 0}, -1.f},
        {"down onto a box corner",
         {1.2f, 0},
         {0, -1},
         100.f - 1.f - std::sqrt(0.4f * 0.4f - 0.2f * 0.2f)},
        {"down onto the box face", {0.5f, 0}, {0, -1}, 100.f - 1.f - 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit2D h = world->circleCast(c.origin, 0.4f, c.direction);
        if (c.expected < 0) {
            EXPECT_FALSE(h);
            continue;
        }
        ASSERT_TRUE(h);
        EXPECT_NEAR(h.distance, c.expected, 2e-4f);
        // The centroid is the centre of the moving circle at the moment of the hit, not the
        // contact point.
        Vec2 centroid = c.origin + glm::normalize(c.direction) * h.distance;
        EXPECT_NEAR(h.centroid.x, centroid.x, 2e-4f);
        EXPECT_NEAR(h.centroid.y, centroid.y, 2e-4f);
    }
    // A cast of radius 0.4 starting over a surface hits it at fraction 0.
    RaycastHit2D over = world->circleCast({0, -98.7f}, 0.4f, {0, 1});
    // The start is 0.3 above the box top at -99, less than the radius, so it counts as a hit
    // although the cast heads away from the box.
    ASSERT_TRUE(over);
    EXPECT_EQ(over.fraction, 0.f);
}

TEST_F(PhysicsTest, Casts_AgainstOneColliderIgnoresEverythingElse) {
    GameObject* unrelated = make("Unrelated", {0, 0});
    box(unrelated, {4, 4});
    GameObject* target = make("Target", {10, 0});
    target->setLayer(5);
    BoxCollider2D* frame = box(target, {2, 2});
    // The unrelated box encloses the origin, so an ordinary ray would report it at distance 0.
    // Casting against frame alone gives its left face, at 10 - 1 = 9.
    RaycastHit2D h = world->raycastCollider(*frame, {0, 0}, {1, 0});
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider.get(), frame);
    EXPECT_NEAR(h.distance, 9.f, 1e-5f);
    EXPECT_FALSE(world->raycastCollider(*frame, {0, 0}, {-1, 0}));
    EXPECT_FALSE(world->raycastCollider(*frame, {0, 0}, {1, 0}, 8.f));
    // The single-cast layer technique: only layer 31 in the mask.
    target->setLayer(LayerMask::kSingleCastLayer);
    // The unrelated box stays in the default layer, so a mask with the single bit 31 leaves the
    // target as the one candidate.
    RaycastHit2D viaLayer =
        world->raycast({0, 0}, {1, 0}, PhysicsWorld::kInfinity, 1u << LayerMask::kSingleCastLayer);
    EXPECT_EQ(viaLayer.collider.get(), frame);
}

TEST_F(PhysicsTest, Casts_TriggerInclusionSetting) {
    GameObject* sensor = make("Sensor", {2, 0});
    box(sensor, {1, 1}, true);
    GameObject* solid = make("Solid", {4, 0});
    box(solid);
    EXPECT_EQ(&world->raycast({0, 0}, {1, 0}).collider->gameObject(), sensor);
    EXPECT_EQ(world->overlapPoint({2, 0})->gameObject().name(), "Sensor");
    // Triggers are hit until this call. Afterwards rays, circle casts and point queries must all
    // skip the sensor.
    world->setQueriesHitTriggers(false);
    EXPECT_EQ(&world->raycast({0, 0}, {1, 0}).collider->gameObject(), solid);
    EXPECT_EQ(world->circleCastAll({0, 0}, 0.4f, {1, 0}).size(), 1u);
    EXPECT_EQ(world->overlapPoint({2, 0}), nullptr);
}

TEST_F(PhysicsTest, Casts_SeeCodeMovedTransformsAndDepthBounds) {
    GameObject* a = make("A", {50, 50});
    box(a);
    EXPECT_FALSE(world->raycast({0, 0}, {1, 0}, 10.f));
    moveTo(a, {5, 0});  // no step in between
    EXPECT_TRUE(world->raycast({0, 0}, {1, 0}, 10.f));
    a->transform().setPosition({5, 0, 3});
    // The last two arguments bound the transform's z. At z = 3 the object is outside -1 to 1 and
    // inside 2 to 4.
    EXPECT_FALSE(world->raycast({0, 0}, {1, 0}, 10.f, LayerMask::kAllLayers, -1.f, 1.f));
    EXPECT_TRUE(world->raycast({0, 0}, {1, 0}, 10.f, LayerMask::kAllLayers, 2.f, 4.f));
    // Scale applies to the shape.
    a->transform().setLocalScale({4, 1, 1});
    // Scaling by 4 makes the box 4 wide, so its left face is at 5 - 2 = 3.
    EXPECT_NEAR(world->raycast({0, 0}, {1, 0}).distance, 3.f, 1e-5f);
    // A stored hit reads null once its collider is gone.
    RaycastHit2D h = world->raycast({0, 0}, {1, 0});
    destroy(a);
    EXPECT_FALSE(h);
}

// A turned collider that moves without turning keeps its turn, and one that turns takes the new
// one, standing or moving, and back again.
TEST_F(PhysicsTest, Casts_ATurnedColliderKeepsItsTurnAndTakesANewOne) {
    GameObject* a = make("A", {0, 0});
    box(a, {4, 0.2f});
    // A point 1.5 out from the centre at `deg`: on the bar's long axis, or off it.
    auto out = [](Vec2 c, float deg) {
        // At 1.5 the point is inside the bar's half length of 2 but far outside its half thickness
        // of 0.1, so a wrong angle shows at once.
        const float r = deg * 3.14159265f / 180.f;
        return Vec2{c.x + 1.5f * std::cos(r), c.y + 1.5f * std::sin(r)};
    };
    // The sequence mixes moves at a constant angle, a turn on the spot, and moves that also turn.
    // From 30 to -150 is a half turn, which covers the same area as before.
    const struct {
        Vec2 at;
        float deg;
    } steps[] = {{{0, 0}, 30}, {{1, 0}, 30}, {{2, 0.5f}, 30}, {{2, 0.5f}, 120},
                 {{3, 0}, 120}, {{4, 0}, 30}, {{5, 0}, -150}, {{6, 0}, 0}, {{7, 0}, 30}};
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.at.x) + " at " + std::to_string(s.deg));
        a->transform().setPosition({s.at.x, s.at.y, 0});
        a->transform().setEulerAngles({0, 0, s.deg});
        world->step(1 / 60.f);
        EXPECT_TRUE(world->overlapPoint(out(s.at, s.deg)));
        EXPECT_TRUE(world->overlapPoint(out(s.at, s.deg + 180)));
        EXPECT_FALSE(world->overlapPoint(out(s.at, s.deg + 90)));
    }
}

TEST_F(PhysicsTest, Casts_OverlapQueries) {
    GameObject* a = make("A", {0, 0});
    circle(a, 1.f);
    GameObject* b = make("B", {1.4f, 0});
    box(b);
    GameObject* e = make("E", {0, 3});
    e->addComponent<EdgeCollider2D>();
    // A reaches x = 1 and B begins at 0.9, so 0.95 is inside both.
    EXPECT_EQ(world->overlapPointAll({0.95f, 0}).size(), 2u);
    EXPECT_EQ(world->overlapPoint({0.95f, 0})->gameObject().name(), "A");  // creation order
    EXPECT_EQ(world->overlapPoint({0, 3}), nullptr);                       // edges hold no points
    EXPECT_EQ(world->overlapCircleAll({0, 2.7f}, 0.3f).size(), 1u);        // but circles touch them
    // This circle's lowest point is y = 1.1, just above A's top at 1.
    EXPECT_EQ(world->overlapCircle({0, 1.4f}, 0.3f), nullptr);
    EXPECT_TRUE(a->getComponent<Collider2D>()->overlapPoint({0.5f, 0.5f}));
}

}  // namespace phys_test
