// Casts against each shape, checked against hits worked out by hand.
#include <cmath>

#include "engine/core/transform.hpp"
#include "tests/utility/utility_fixture.hpp"
#include "utility/Platform/Physics3D.hpp"
#include "utility/Platform/Rotations.hpp"
#include "utility/Platform/ShapeCasts.hpp"
#include "utility/Utils/MeshUtils.hpp"

namespace {

using namespace utiltest;
using namespace Wyvrel::WyvrelCommon::Platform;
namespace casts = Wyvrel::WyvrelCommon::Platform::ShapeCasts;
using Wyvrel::WyvrelCommon::Utils::MeshUtils;

constexpr float kInf = Physics3D::kInfinity;

// What a cast should report. The last three fields count only when hit is true.
struct Expect {
    bool hit;
    float distance;
    Vec3 point, normal;
};

const Expect kMiss{false, 0, {0, 0, 0}, {0, 0, 0}};

// A fatal assertion leaves just this helper, so a failed case does not stop the caller's loop. On
// a miss nothing in h is compared, so a cast need not fill it in.
void check(bool hit, const casts::CastHit& h, const Expect& e) {
    ASSERT_EQ(hit, e.hit);
    if (!e.hit) return;
    EXPECT_NEAR(h.distance, e.distance, 1e-4f);
    EXPECT_TRUE(near3(h.point, e.point, 1e-4f));
    EXPECT_TRUE(near3(h.normal, e.normal, 1e-4f));
}

TEST(ShapeCasts, Sphere) {
    const Vec3 c{5, 0, 0};
    // The distance is how far the moving sphere's centre travels, while the point lies on the
    // target's surface: with radius 0.5 the centre stops at 3.5 and the contact is at 4. Off
    // centre by 0.5, the ray meets the unit sphere sqrt(1 - 0.25) = 0.8660254 before its centre,
    // at 4.1339746. A start that already touches or lies inside the target is a miss: 3.8 is 1.2
    // from the centre, less than the summed radii of 1.5.
    struct Case { const char* what; Vec3 o, d; float r, max; Expect e; } cases[] = {
        {"ray", {0, 0, 0}, {1, 0, 0}, 0, kInf, {true, 4, {4, 0, 0}, {-1, 0, 0}}},
        {"sphere", {0, 0, 0}, {1, 0, 0}, 0.5f, kInf, {true, 3.5f, {4, 0, 0}, {-1, 0, 0}}},
        {"off centre", {0, 0.5f, 0}, {1, 0, 0}, 0, kInf, {true, 4.1339746f, {4.1339746f, 0.5f, 0}, {-0.8660254f, 0.5f, 0}}},
        {"too short", {0, 0, 0}, {1, 0, 0}, 0, 3.9f, kMiss},
        {"away", {0, 0, 0}, {-1, 0, 0}, 0, kInf, kMiss},
        {"from inside", {5, 0.5f, 0}, {1, 0, 0}, 0, kInf, kMiss},
        {"overlapping at the start", {3.8f, 0, 0}, {1, 0, 0}, 0.5f, kInf, kMiss},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        casts::CastHit h;
        check(casts::sphere(k.o, k.d, k.r, k.max, c, 1, h), h, k.e);
    }
}

TEST(ShapeCasts, Capsule) {
    const Vec3 a{0, -1, 5}, b{0, 1, 5};
    // The ends a and b are the cap centres, so with radius 0.5 the capsule reaches y = 1.5. At y =
    // 1.25 the ray passes 0.25 above the upper centre and hits sqrt(0.25 - 0.0625) = 0.4330127
    // before z = 5, with a normal tilted up by 0.25 / 0.5.
    struct Case { const char* what; Vec3 o, d; float r; Expect e; } cases[] = {
        {"body", {0, 0, 0}, {0, 0, 1}, 0, {true, 4.5f, {0, 0, 4.5f}, {0, 0, -1}}},
        {"cap from the side", {0, 1.25f, 0}, {0, 0, 1}, 0, {true, 4.5669873f, {0, 1.25f, 4.5669873f}, {0, 0.5f, -0.8660254f}}},
        {"along the axis", {0, 5, 5}, {0, -1, 0}, 0, {true, 3.5f, {0, 1.5f, 5}, {0, 1, 0}}},
        {"sphere on the body", {0, 0, 0}, {0, 0, 1}, 0.25f, {true, 4.25f, {0, 0, 4.5f}, {0, 0, -1}}},
        {"passes beside", {0.8f, 0, 0}, {0, 0, 1}, 0, kMiss},
        {"from inside", {0, 0.5f, 5}, {0, 0, 1}, 0, kMiss},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        casts::CastHit h;
        check(casts::capsule(k.o, k.d, k.r, kInf, a, b, 0.5f, h), h, k.e);
    }
}

TEST(ShapeCasts, Box) {
    casts::OrientedBox box;
    box.center = {0, 0, 10};
    box.halfSize = {1, 1, 1};
    // On the corner case the centre is 0.3 outside in both x and y, so contact comes sqrt(0.25 -
    // 0.18) = 0.2645751 before the face at z = 9. A box merely grown by the radius would stop the
    // sphere too early, at 8.5. At 1.5, 1.5 the edge is 0.707 away, more than the radius, hence a
    // miss.
    struct Case { const char* what; Vec3 o; float r; Expect e; } cases[] = {
        {"face", {0, 0, 0}, 0, {true, 9, {0, 0, 9}, {0, 0, -1}}},
        {"sphere on the face", {0, 0, 0}, 0.5f, {true, 8.5f, {0, 0, 9}, {0, 0, -1}}},
        // The sphere's centre passes 0.42 from the edge x = y = 1: it meets the corner.
        {"sphere on the corner", {1.3f, 1.3f, 0}, 0.5f, {true, 8.7354249f, {1, 1, 9}, {0.6f, 0.6f, -0.5291503f}}},
        {"sphere beside the edge", {1.5f, 1.5f, 0}, 0.5f, kMiss},
        {"ray beside", {1.1f, 0, 0}, 0, kMiss},
        {"from inside", {0, 0, 10.5f}, 0, kMiss},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        casts::CastHit h;
        check(casts::box(k.o, {0, 0, 1}, k.r, kInf, box, h), h, k.e);
    }
    // Turned an eighth about y, the box meets the ray with its vertical edge, sqrt(2) before
    // its centre.
    const Quat q = fromEuler({0, 45, 0});
    // Each box axis is the turned image of the matching unit axis, which keeps the three at unit
    // length and at right angles.
    for (int i = 0; i < 3; ++i) {
        Vec3 e(0.f);
        e[i] = 1;
        box.axes[i] = q * e;
    }
    casts::CastHit h;
    ASSERT_TRUE(casts::box({0, 0, 0}, {0, 0, 1}, 0, kInf, box, h));
    EXPECT_NEAR(h.distance, 10 - std::sqrt(2.f), 1e-4f);
    // The ray strikes the edge shared by two faces. Both normals have z = -cos 45°, so the check
    // holds whichever face is reported; x would differ in sign.
    EXPECT_NEAR(h.normal.z, -0.7071068f, 1e-4f);
}

TEST(ShapeCasts, TriangleFrontFacesOnly) {
    const Vec3 a{0, 0, 5}, b{0, 1, 5}, c{1, 0, 5};  // (b - a) × (c - a) = -z: faces the origin
    // In the edge case the sphere's centre passes 0.3 outside the edge x = 0, so it stops
    // sqrt(0.25 - 0.09) = 0.4 before the plane, at 4.6. The normal points from the contact to the
    // centre: (-0.3, 0, -0.4) / 0.5.
    struct Case { const char* what; Vec3 o, d; float r; Expect e; } cases[] = {
        {"ray", {0.25f, 0.25f, 0}, {0, 0, 1}, 0, {true, 5, {0.25f, 0.25f, 5}, {0, 0, -1}}},
        {"from behind", {0.25f, 0.25f, 10}, {0, 0, -1}, 0, kMiss},
        {"beside", {0.75f, 0.75f, 0}, {0, 0, 1}, 0, kMiss},
        {"sphere on the face", {0.25f, 0.25f, 0}, {0, 0, 1}, 0.5f, {true, 4.5f, {0.25f, 0.25f, 5}, {0, 0, -1}}},
        {"sphere on the edge", {-0.3f, 0.5f, 0}, {0, 0, 1}, 0.5f, {true, 4.6f, {0, 0.5f, 5}, {-0.6f, 0, -0.8f}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        casts::CastHit h;
        check(casts::triangle(k.o, k.d, k.r, kInf, a, b, c, h), h, k.e);
    }
}

class Physics3DTest : public EngineTest {
protected:
    void SetUp() override { registerPhysics3DTypes(); }
    // Builds an object with one collider on it. The object owns the component, so the returned
    // pointer is good only until that object is destroyed.
    template <class C>
    C* make(const char* name, Vec3 position, int layer = 0) {
        auto* go = engine::GameObject::create(name);
        go->transform().setPosition(position);
        go->setLayer(layer);
        return go->addComponent<C>();
    }
};

TEST_F(Physics3DTest, CollidersMeasureAndCastInWorldSpace) {
    auto* sphere = make<SphereCollider>("sphere", {5, 0, 0});
    sphere->transform().setLocalScale({2, 2, 2});  // radius 0.5 becomes 1
    EXPECT_TRUE(near3(sphere->worldBounds().extents, {1, 1, 1}));
    RaycastHit hit;
    ASSERT_TRUE(sphere->raycast({0, 0, 0}, {3, 0, 0}, hit, kInf));  // the direction is normalised
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    EXPECT_EQ(hit.collider.get(), sphere);

    auto* capsule = make<CapsuleCollider>("capsule", {0, 0, 5});
    // The height of 2 includes both caps; it is not the length of the straight part.
    EXPECT_TRUE(near3(capsule->worldBounds().size(), {1, 2, 1}));
    ASSERT_TRUE(capsule->raycast({0, 0, 0}, {0, 0, 1}, hit, kInf));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    // Bounds follow the field at the next call, with no tick in between.
    capsule->direction = 0;  // lying along x
    EXPECT_TRUE(near3(capsule->worldBounds().size(), {2, 1, 1}));

    auto* box = make<BoxCollider>("box", {0, 20, 0});
    box->size = {2, 4, 6};
    box->transform().setEulerAngles({0, 90, 0});  // x and z swap
    EXPECT_TRUE(near3(box->worldBounds().size(), {6, 4, 2}, 1e-4f));
    // After the turn the box is 6 wide along x, so its near face is at -3, 7 from the start.
    ASSERT_TRUE(box->raycast({-10, 20, 0}, {1, 0, 0}, hit, kInf));
    EXPECT_NEAR(hit.distance, 7, 1e-4f);

    auto* controller = make<CharacterController>("controller", {0, -20, 5});
    ASSERT_TRUE(controller->raycast({0, -20, 0}, {0, 0, 1}, hit, kInf));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    auto* mesh = make<MeshCollider>("mesh", {0, 40, 10});
    // A mesh collider without a mesh reports a miss and stays usable once one is assigned.
    EXPECT_FALSE(mesh->raycast({0, 40, 0}, {0, 0, 1}, hit, kInf));
    mesh->sharedMesh = std::make_shared<Mesh>();
    MeshUtils::Box(*mesh->sharedMesh, {2, 2, 2});
    ASSERT_TRUE(mesh->raycast({0, 40, 0}, {0, 0, 1}, hit, kInf));
    EXPECT_NEAR(hit.distance, 9, 1e-4f);
    EXPECT_TRUE(near3(hit.normal, {0, 0, -1}));
    EXPECT_FALSE(mesh->raycast({0, 40, 10}, {0, 0, 1}, hit, kInf));  // from inside: only back faces ahead
    EXPECT_TRUE(near3(mesh->worldBounds().center, {0, 40, 10}));
}

TEST_F(Physics3DTest, QueriesTakeTheNearestUsableCollider) {
    // Both lie on the same ray. The layer numbers 3 and 4 are bit positions in the query mask, so
    // 1u << 4 admits just the second.
    auto* near = make<SphereCollider>("near", {0, 0, 5}, 3);
    auto* far = make<SphereCollider>("far", {0, 0, 10}, 4);
    RaycastHit hit;
    ASSERT_TRUE(Physics3D::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider.get(), near);
    ASSERT_TRUE(Physics3D::raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, 1u << 4));
    EXPECT_EQ(hit.collider.get(), far);
    // The mask leaves the sphere whose surface is at 9.5, beyond the limit of 4.
    EXPECT_FALSE(Physics3D::raycast({0, 0, 0}, {0, 0, 1}, hit, 4.f, 1u << 4));
    // A zero direction cannot be normalised and has to come back as a miss.
    EXPECT_FALSE(Physics3D::raycast({0, 0, 0}, {0, 0, 0}, hit));
    near->isTrigger = true;
    Physics3D::queriesHitTriggers = false;
    ASSERT_TRUE(Physics3D::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider.get(), far);
    // The flag is static and shared by all queries. It also has to be on again here, or the first
    // sphere would be skipped as a trigger and the disabled check below would prove nothing.
    Physics3D::queriesHitTriggers = true;
    near->setEnabled(false);
    ASSERT_TRUE(Physics3D::sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider.get(), far);
    // The centre stops one cast radius and one collider radius short of 10.
    EXPECT_NEAR(hit.distance, 9, 1e-4f);
    far->gameObject().setActive(false);
    EXPECT_FALSE(Physics3D::raycast({0, 0, 0}, {0, 0, 1}, hit));
    engine::destroy(&far->gameObject());
    // Destruction is completed by a tick. The one collider left is the disabled sphere: disabling
    // hides it from queries but keeps it in the list.
    tick();
    EXPECT_EQ(Collider::all().size(), 1u);
}

}  // namespace
