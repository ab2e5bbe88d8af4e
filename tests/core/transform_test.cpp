/*
 * Checks the placement arithmetic of Transform, the freshness of its world values and the order of
 * children and scene roots. Each test that creates objects first declares its own CoreEngine; the
 * Euler test needs none because it calls static conversions. Angles are in degrees, and a positive
 * turn about z carries x towards y. Expected positions are worked out by hand, except in the
 * matrix test, which rebuilds the product with glm.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/testing/engine_fixture.hpp"

using namespace engine;

namespace {

// A failure reports these lines and not the caller's, so add a SCOPED_TRACE when calling this from
// a loop.
void expectVec(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldAndLocalThroughRotatedScaledParent) {
    testkit::CoreEngine core;
    GameObject* p = GameObject::create("p");
    GameObject* c = GameObject::create("c");
    p->transform().setLocalPosition({1, 2, 0});
    p->transform().setLocalEulerAngles({0, 0, 90});
    p->transform().setLocalScale({2, 2, 1});
    c->transform().setParent(&p->transform(), false);
    c->transform().setLocalPosition({1, 0, 0});
    // Scale, then turn, then move: (1, 0) becomes (2, 0), then (0, 2), then (1, 4).
    expectVec(c->transform().position(), {1, 4, 0});
    expectVec(p->transform().inverseTransformPoint({1, 4, 0}), {1, 0, 0});
    EXPECT_NEAR(c->transform().eulerAngles().z, 90.f, 1e-3f);
    // Setting the world position runs the chain backwards: (3, 2) - (1, 2) = (2, 0), turned back
    // to (0, -2), halved to (0, -1).
    c->transform().setPosition({3, 2, 0});
    expectVec(c->transform().localPosition(), {0, -1, 0});
    expectVec(c->transform().lossyScale(), {2, 2, 1});
}

// World values are kept between reads: a change anywhere above must reach them, whichever of
// them was read last.
TEST(Transform, KeptWorldValuesFollowEveryChangeAbove) {
    testkit::CoreEngine core;
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    GameObject* c = GameObject::create("c");
    b->transform().setParent(&a->transform(), false);
    c->transform().setParent(&b->transform(), false);
    c->transform().setLocalPosition({1, 0, 0});
    // Only the rotation read: the matrices stay unmade, the rotation is kept.
    EXPECT_NEAR(c->transform().eulerAngles().z, 0.f, 1e-3f);
    a->transform().setLocalEulerAngles({0, 0, 90});
    // A rotation kept from the read above would still say 0 here.
    EXPECT_NEAR(c->transform().eulerAngles().z, 90.f, 1e-3f);
    expectVec(c->transform().position(), {0, 1, 0});
    // Both kept now; a move in the middle, then a scale at the top.
    b->transform().setLocalPosition({0, 2, 0});
    // The middle offset puts c at (1, 2) inside a, and the quarter turn makes that (-2, 1).
    // Scaling a by 3 then gives (-6, 3).
    expectVec(c->transform().position(), {-2, 1, 0});
    a->transform().setLocalScale({3, 3, 1});
    expectVec(c->transform().position(), {-6, 3, 0});
    EXPECT_NEAR(c->transform().eulerAngles().z, 90.f, 1e-3f);
    // Out from under the turned parent: its own rotation only.
    c->transform().setParent(nullptr, false);
    EXPECT_NEAR(c->transform().eulerAngles().z, 0.f, 1e-3f);
    expectVec(c->transform().position(), {1, 0, 0});
}

// The world matrix is written out as an affine product: it must be the general product.
TEST(Transform, WorldMatrixIsTheProductOfTheChain) {
    testkit::CoreEngine core;
    const Vec3 pos[] = {{1.5f, -2, 0.25f}, {-0.3f, 0.7f, 0}, {4, 0, -1}};
    const Vec3 euler[] = {{0, 0, 33}, {10, 20, 200}, {0, 0, -75}};
    const Vec3 scale[] = {{2, 0.5f, 1}, {-1, 3, 1}, {0.1f, 0.1f, 2}};
    Transform* parent = nullptr;
    // Grows link by link into parent world times local. Uneven scales above rotated children
    // produce shear, which a separate position, rotation and scale could not hold.
    Mat4 expected(1.f);
    for (int i = 0; i < 3; ++i) {
        Transform& t = GameObject::create("t")->transform();
        t.setParent(parent, false);
        t.setLocalPosition(pos[i]);
        t.setLocalEulerAngles(euler[i]);
        t.setLocalScale(scale[i]);
        const Mat4 local = glm::translate(Mat4(1.f), pos[i]) * glm::mat4_cast(t.localRotation()) *
                           glm::scale(Mat4(1.f), scale[i]);
        expected = expected * local;
        const Mat4& m = t.localToWorldMatrix();
        // Compared exactly, without tolerance, so merely reordering float operations in the matrix
        // code can fail this test. glm indexes the column first.
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                EXPECT_EQ(m[col][row] + 0.f, expected[col][row] + 0.f) << i << ' ' << col << row;
        parent = &t;
    }
}

TEST(Transform, ReparentKeepsWorldPlacementWhenAsked) {
    testkit::CoreEngine core;
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    a->transform().setLocalPosition({5, 0, 0});
    b->transform().setLocalPosition({1, 1, 0});
    // Keeping the world place rewrites the local one: (1, 1) - (5, 0) = (-4, 1). Detaching with
    // false then keeps that local value, which becomes the world position.
    b->transform().setParent(&a->transform(), true);
    expectVec(b->transform().position(), {1, 1, 0});
    expectVec(b->transform().localPosition(), {-4, 1, 0});
    b->transform().setParent(nullptr, false);
    expectVec(b->transform().position(), {-4, 1, 0});
    // A parent inside one's own subtree is refused.
    testkit::LogCapture log;
    b->transform().setParent(&a->transform());
    // b hangs under a by now, so accepting this would close a loop.
    a->transform().setParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_FALSE(log.errors.empty());
}

TEST(Transform, EulerAnglesRoundTripInZeroTo360) {
    struct Case {
        Vec3 in, out;
    } cases[] = {{{0, 0, -90}, {0, 0, 270}},
                 {{0, 0, 450}, {0, 0, 90}},
                 {{10, 20, 30}, {10, 20, 30}},
                 {{0, 0, 0}, {0, 0, 0}}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.in.z);
        // Results wrap into one turn: -90 + 360 = 270 and 450 - 360 = 90. Zero must not come back
        // as 360.
        expectVec(Transform::toEuler(Transform::fromEuler(c.in)), c.out);
    }
}

TEST(Transform, ChildrenKeepOrderAndPathFindSeesInactive) {
    testkit::CoreEngine core;
    GameObject* p = GameObject::create("p");
    for (const char* n : {"x", "y", "z"})
        GameObject::create(n)->transform().setParent(&p->transform());
    ASSERT_EQ(p->transform().childCount(), 3);
    EXPECT_EQ(p->transform().child(1)->gameObject().name(), "y");
    p->transform().child(2)->setSiblingIndex(0);
    EXPECT_EQ(p->transform().child(0)->gameObject().name(), "z");
    p->transform().child(0)->gameObject().setActive(false);
    EXPECT_NE(p->transform().find("z"), nullptr);
}

}  // namespace

namespace {
std::vector<std::string> rootNames(const Engine& e) {
    std::vector<std::string> out;
    for (GameObject* g : e.rootObjects(e.activeScene()))
        out.push_back(g->name());
    return out;
}
}  // namespace

// Roots keep the order they came in through removals, the list's compaction and reparenting.
TEST(Transform, RootsKeepTheirOrderThroughRemovalAndReparenting) {
    testkit::CoreEngine core;
    std::vector<GameObject*> made;
    for (int i = 0; i < 10; ++i)
        made.push_back(GameObject::create(std::string("r").append(std::to_string(i))));
    for (int i : {1, 3, 4, 6, 8, 9})  // more than half: the list compacts on the way
        destroy(made[static_cast<size_t>(i)]);
    // No tick runs after destroy, so the root list must leave destroyed objects out at once.
    EXPECT_EQ(rootNames(*core.engine), (std::vector<std::string>{"r0", "r2", "r5", "r7"}));
    made[2]->transform().setParent(&made[5]->transform(), false);
    EXPECT_EQ(rootNames(*core.engine), (std::vector<std::string>{"r0", "r5", "r7"}));
    // Returning to the root level counts as a new arrival: r2 goes behind r7 instead of taking its
    // old place, and late follows it.
    made[2]->transform().setParent(nullptr, false);
    GameObject* late = GameObject::create("late");
    destroy(made[0]);
    EXPECT_EQ(rootNames(*core.engine), (std::vector<std::string>{"r5", "r7", "r2", "late"}));
    destroy(late);
    destroy(made[7]);
    EXPECT_EQ(rootNames(*core.engine), (std::vector<std::string>{"r5", "r2"}));
}
