/*
 * Checks the world-space box that rendererBounds puts around the renderers of an object and its
 * children. Scale, rotation, inactive children, disabled renderers and an object with nothing to
 * draw each get their own expected corners.
 */
#include <cmath>

#include "engine/render/bounds.hpp"
#include "render_fixture.hpp"

using namespace engine;

namespace {

class BoundsTest : public rt::RenderFixture {
protected:
    // Compares x and y only; the z given in the expected corners is not looked at.
    void expectBox(const Bounds& b, Vec3 mn, Vec3 mx) {
        EXPECT_NEAR(b.min().x, mn.x, 1e-4f);
        EXPECT_NEAR(b.min().y, mn.y, 1e-4f);
        EXPECT_NEAR(b.max().x, mx.x, 1e-4f);
        EXPECT_NEAR(b.max().y, mx.y, 1e-4f);
    }
};

TEST_F(BoundsTest, NestedScaledAndRotated) {
    auto* root = quad("root", Color::white(), 1, 1, 2);  // (0,0)-(2,2)
    GameObject& r = root->gameObject();
    auto* child = quad("child", Color::white(), 3, 0, 1, &r);
    child->gameObject().transform().setLocalScale({2, 2, 1});  // world centre (4,1), 2 x 2
    bool found = false;
    expectBox(rendererBounds(r, false, &found), {0, 0, 0}, {5, 2, 0});
    EXPECT_TRUE(found);

    // Scaling the root scales the child's offset too.
    r.transform().setLocalScale({2, 1, 1});
    // The root now spans x 1 ± 2. The child's centre moves to 1 + 3 * 2 = 7 with half width 2, so
    // it ends at 9.
    expectBox(rendererBounds(r), {-1, 0, 0}, {9, 2, 0});
    r.transform().setLocalScale({1, 1, 1});

    // A unit quad turned 45 degrees spans sqrt(2) each way.
    auto* spin = quad("spin", Color::white(), 0, 0, 1);
    spin->gameObject().transform().setLocalEulerAngles({0, 0, 45});
    const float h = std::sqrt(2.f) / 2;
    expectBox(rendererBounds(spin->gameObject()), {-h, -h, 0}, {h, h, 0});
}

TEST_F(BoundsTest, InactiveChildrenOnlyWhenAskedAndEmptyObject) {
    auto* root = quad("root", Color::white(), 0, 0, 2);
    auto* child = quad("far", Color::white(), 10, 0, 2, &root->gameObject());
    child->gameObject().setActive(false);
    expectBox(rendererBounds(root->gameObject()), {-1, -1, 0}, {1, 1, 0});
    // The child sits 10 to the right with half width 1, hence the 11.
    expectBox(rendererBounds(root->gameObject(), true), {-1, -1, 0}, {11, 1, 0});
    child->enabled = false;  // disabled renderers never count
    expectBox(rendererBounds(root->gameObject(), true), {-1, -1, 0}, {1, 1, 0});

    auto* empty = GameObject::create("empty");
    empty->transform().setPosition({3, 4, 0});
    // Starts true so that the check below proves the call writes false.
    bool found = true;
    const Bounds b = rendererBounds(*empty, false, &found);
    EXPECT_FALSE(found);
    // With no renderer the box has no size and sits at the object's position.
    EXPECT_EQ(b.center, Vec3(3, 4, 0));
    EXPECT_EQ(b.extents, Vec3(0.f));
}

}  // namespace
