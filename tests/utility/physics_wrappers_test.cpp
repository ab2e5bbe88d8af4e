/*
 * Checks the physics wrappers against a live physics world: material combining, 3D and flat casts
 * and their merged form, collider volumes and extents, collision events and rigidbody moves. The
 * fixture registers the world, then tests place colliders through its helpers and cast at them
 * without advancing a frame. A cast returns a wrapper that can still be queried when nothing was
 * hit, so collided has to be asked before a distance of 0 means anything. Flat casts take 3D
 * origins and directions, and their hits are mapped back onto the 3D ray.
 */
#include <cmath>
#include <stdexcept>

#include "engine/core/transform.hpp"
#include "engine/physics/physics.hpp"
#include "tests/utility/utility_fixture.hpp"
#include "tests/utility/utility_test_types.hpp"
#include "utility/EventArguments/EventArguments.hpp"
#include "utility/Extensions/Colliders/ColliderExtensions.hpp"
#include "utility/Extensions/RigidbodyExtensions.hpp"
#include "utility/Utils/MeshUtils.hpp"
#include "utility/Utils/Physics/PhysicsUtils.hpp"

namespace {

using namespace utiltest;
using namespace Wyvrel::WyvrelCommon::Utils::Physics;
using namespace Wyvrel::WyvrelCommon::Extensions::Colliders;
using namespace Wyvrel::WyvrelCommon::Platform;
using Wyvrel::WyvrelCommon::Extensions::RigidbodyExtensions;
// Passed as the pair -kInf, kInf, it leaves the range at the end of the flat casts unbounded.
constexpr float kInf = Physics3D::kInfinity;

class PhysicsWrappersTest : public EngineTest {
protected:
    // The initialiser is what adds the physics system, before a test body creates its first
    // collider. The member therefore matters even in tests that do not read it.
    engine::PhysicsWorld& world = eng().addSystem<engine::PhysicsWorld>();
    engine::GameObject* object(const char* name, Vec3 position) {
        auto* go = engine::GameObject::create(name);
        go->transform().setPosition(position);
        return go;
    }
    // The centre goes into the object's position and the size into the collider, so with the scale
    // left alone the box spans centre ± size / 2 and lies at z = 0.
    engine::BoxCollider2D* box2D(const char* name, Vec2 center, Vec2 size) {
        auto* c = object(name, {center.x, center.y, 0})->addComponent<engine::BoxCollider2D>();
        c->size = size;
        return c;
    }
};

TEST(PhysicsUtils_Combine, RulesAndPrecedence) {
    struct Case { Combine mode; float want; } cases[] = {
        {Combine::Average, 0.5f}, {Combine::Multiply, 0.16f}, {Combine::Minimum, 0.2f}, {Combine::Maximum, 0.8f},
    };
    for (auto c : cases)
        EXPECT_FLOAT_EQ(PhysicsUtils::Combine(0.2f, 0.8f, c.mode), c.want) << static_cast<int>(c.mode);
    // The values 4 and -1 lie outside the valid modes and are refused, not mapped to a default.
    EXPECT_THROW(PhysicsUtils::Combine(0, 0, static_cast<Combine>(4)), std::out_of_range);
    EXPECT_THROW(PhysicsUtils::CombineFriction(0, 0, static_cast<Combine>(-1)), std::out_of_range);
    // When two materials disagree the stronger mode wins, whichever side it is on. Together these
    // four cases give the order Average, Minimum, Multiply, Maximum, from weakest to strongest.
    EXPECT_EQ(PhysicsUtils::ResultingPhysicMaterialCombine(Combine::Minimum, Combine::Multiply), Combine::Multiply);
    EXPECT_EQ(PhysicsUtils::ResultingPhysicMaterialCombine(Combine::Average, Combine::Average), Combine::Average);
    EXPECT_EQ(PhysicsUtils::ResultingPhysicMaterialCombine(Combine::Maximum, Combine::Multiply), Combine::Maximum);
    EXPECT_EQ(PhysicsUtils::ResultingPhysicMaterialCombine(Combine::Average, Combine::Minimum), Combine::Minimum);
    // Below the bounce threshold (2 units per second) nothing bounces.
    EXPECT_EQ(PhysicsUtils::CombineBounce(1, 1, {1, 0, 0}, {0, 0, 0}, Combine::Maximum), 0.f);
    // A relative speed of 3 is above the threshold, so the Maximum rule applies and picks 0.6 from
    // 0.2 and 0.6.
    EXPECT_EQ(PhysicsUtils::CombineBounce(0.2f, 0.6f, {3, 0, 0}, {0, 0, 0}, Combine::Maximum), 0.6f);
}

TEST_F(PhysicsWrappersTest, AMaskOfZeroCastsNothingAndEmptyWrappersAreZero) {
    // Both colliders stand 5 units away on the path of casts that reach 10, so the mask alone
    // explains the empty results.
    object("ball", {0, 0, 5})->addComponent<SphereCollider>();
    box2D("wall", {5, 0}, {1, 1});
    const Hit3DWrapper r3 = PhysicsUtils::Raycast3D({0, 0, 0}, {0, 0, 1}, 10, 0);
    const Hit3DWrapper s3 = PhysicsUtils::Spherecast3D({0, 0, 0}, 0.5f, {0, 0, 1}, 10, 0);
    const Hit2DWrapper r2 = PhysicsUtils::Raycast2D({0, 0, 0}, {1, 0, 0}, 10, 0, -kInf, kInf);
    const Hit2DWrapper c2 = PhysicsUtils::Circlecast2D({0, 0, 0}, 0.5f, {1, 0, 0}, 10, 0, -kInf, kInf);
    for (const IHitWrapper* w : {static_cast<const IHitWrapper*>(&r3), static_cast<const IHitWrapper*>(&s3),
                                 static_cast<const IHitWrapper*>(&r2), static_cast<const IHitWrapper*>(&c2)}) {
        EXPECT_FALSE(w->collided());
        // An empty hit still returns a collider wrapper; it is the game object inside that is
        // null.
        EXPECT_EQ(w->collider().gameObject(), nullptr);
        EXPECT_EQ(w->distance(), 0.f);
        EXPECT_EQ(w->fraction(), 0.f);  // not 0 / 0
    }
    EXPECT_FALSE(PhysicsUtils::Raycast2D3D({0, 0, 0}, {1, 0, 1}, 10, 0, -kInf, kInf)->collided());
    // A cast that found nothing is empty too.
    const Hit3DWrapper miss = PhysicsUtils::Raycast3D({0, 0, 0}, {0, 1, 0}, 10, ~0u);
    // The mask ~0u admits all 32 layers, but the ray goes up y while the ball lies on z, so this
    // miss comes from geometry.
    EXPECT_FALSE(miss.collided());
    EXPECT_EQ(miss.fraction(), 0.f);
}

TEST_F(PhysicsWrappersTest, SphereCastCentroidSitsOffTheWall) {
    auto* wall = object("wall", {10.5f, 0, 0})->addComponent<BoxCollider>();
    // Centred at x = 10.5 and 1 wide, the wall has its near face at x = 10.
    wall->size = {1, 10, 10};
    auto material = std::make_shared<PhysicMaterial>();
    material->bounciness = 0.7f;
    material->bounceCombine = Combine::Maximum;
    wall->sharedMaterial = material;
    wall->gameObject().addComponent<Rigidbody>();
    const Hit3DWrapper hit = PhysicsUtils::Spherecast3D({0, 0, 0}, 0.5f, {1, 0, 0}, 20, ~0u);
    ASSERT_TRUE(hit.collided());
    EXPECT_TRUE(near3(hit.point(), {10, 0, 0}, 1e-4f));
    EXPECT_TRUE(near3(hit.normal(), {-1, 0, 0}));
    // The centroid is the hit point pushed back along the normal by the radius and a further
    // 0.001: 10 - 0.5 - 0.001 = 9.499. Distance and fraction follow from it, not from the contact
    // point. The tolerance is finer than that margin, so dropping the margin would fail here.
    EXPECT_TRUE(near3(hit.centroid(), {9.499f, 0, 0}, 1e-4f));
    EXPECT_NEAR(hit.distance(), 9.499f, 1e-4f);
    EXPECT_NEAR(hit.fraction(), 9.499f / 20, 1e-5f);
    EXPECT_EQ(hit.collider().gameObject(), &wall->gameObject());
    EXPECT_NE(hit.collider().rigidBody(), nullptr);
    const auto m = hit.collider().sharedMaterial();
    EXPECT_FLOAT_EQ(m->bounciness(), 0.7f);
    EXPECT_EQ(m->bounceCombine(), Combine::Maximum);
    // A wrapper around no collider still hands out a material with default values, so callers can
    // read friction without a null check; the rigidbody does come back null.
    const Collider3DWrapper bare;
    EXPECT_FLOAT_EQ(bare.sharedMaterial()->staticFriction(), 0.4f);
    EXPECT_EQ(bare.sharedMaterial()->bounciness(), 0.f);
    EXPECT_EQ(bare.rigidBody(), nullptr);
    const EventArguments::HitWrapperArguments args(std::make_shared<Hit3DWrapper>(hit));
    EXPECT_TRUE(args.hitWrapper()->collided());
}

TEST_F(PhysicsWrappersTest, FlatRaysSkipStartInsideHitsAndLieOnTheThreeDRay) {
    // This box spans -1 to 1 and holds the ray's origin, so it must be passed over. The next one
    // spans 4 to 6, which puts the expected hit at x = 4.
    auto* inside = box2D("inside", {0, 0}, {2, 2});
    auto* beyond = box2D("beyond", {5, 0}, {2, 2});
    const Hit2DWrapper hit = PhysicsUtils::Raycast2D({0, 0, 0}, {1, 0, 0}, 20, ~0u, -kInf, kInf);
    ASSERT_TRUE(hit.collided());
    EXPECT_EQ(hit.collider().gameObject(), &beyond->gameObject());
    EXPECT_TRUE(near3(hit.point(), {4, 0, 0}, 1e-4f));
    EXPECT_TRUE(near3(hit.normal(), {-1, 0, 0}, 1e-4f));
    EXPECT_EQ(hit.collider().rigidBody(), nullptr);  // the 3D body: none on a 2D object
    auto material = std::make_shared<engine::PhysicsMaterial2D>();
    material->friction = 0.9f;
    // The material is assigned after the cast, yet the hit reports it: the wrapper reads from the
    // collider when asked and keeps no snapshot.
    beyond->sharedMaterial = material;
    EXPECT_FLOAT_EQ(hit.collider().sharedMaterial()->staticFriction(), 0.9f);
    EXPECT_EQ(hit.collider().sharedMaterial()->frictionCombine(), Combine::Average);
    // The destroyed collider has to drop out of casts at once, with no frame in between. The box
    // around the origin remains and is still skipped.
    engine::destroy(&beyond->gameObject());
    EXPECT_FALSE(PhysicsUtils::Raycast2D({0, 0, 0}, {1, 0, 0}, 20, ~0u, -kInf, kInf).collided());
    (void)inside;
}

TEST_F(PhysicsWrappersTest, DepthOfAFlatHitAlongADiagonalRay) {
    // From (0, 0, -10) along (1, 0, 1) for 20: the flat cast covers 20 × 0.7071 and meets the
    // wall half way, at x = 7.0710678, where the 3D ray is at z = -10 + 0.5 × 0.7071 × 20.
    box2D("wall", {7.5710678f, 0}, {1, 4});
    const Hit2DWrapper hit = PhysicsUtils::Raycast2D({0, 0, -10}, {1, 0, 1}, 20, ~0u, -kInf, kInf);
    ASSERT_TRUE(hit.collided());
    EXPECT_NEAR(hit.point().x, 7.0710678f, 1e-4f);
    EXPECT_NEAR(hit.GetZHit(), -2.9289322f, 1e-4f);
    EXPECT_NEAR(hit.fraction(), 0.5f, 1e-4f);  // the 3D distance to the centroid over 20
    const Hit2DWrapper circle = PhysicsUtils::Circlecast2D({0, 0, -10}, 0.5f, {1, 0, 1}, 20, ~0u, -kInf, kInf);
    ASSERT_TRUE(circle.collided());
    // The circle stops one radius before the wall: 7.0710678 - 0.5.
    EXPECT_NEAR(circle.centroid().x, 6.5710678f, 1e-3f);
    // Along (1, 0, 1) z grows as fast as x, so the depth is the starting -10 plus the x travelled,
    // about -3.43.
    EXPECT_NEAR(circle.GetZHit(), -10 + 6.5710678f, 1e-3f);
    // Straight along z the flat world is not reached at all.
    EXPECT_FALSE(PhysicsUtils::Raycast2D({7.5f, 0, -10}, {0, 0, 1}, 20, ~0u, -kInf, kInf).collided());
}

TEST_F(PhysicsWrappersTest, CombinedCastsPreferTheNearerCentroidAndTiesGoToThreeD) {
    // These two stand 50 units off the x axis. They just identify the hand-made hits below and
    // stay clear of the real casts at the end.
    auto* sphere = object("s", {0, 50, 0})->addComponent<SphereCollider>();
    auto* flat = box2D("f", {0, -50}, {1, 1});
    RaycastHit h3;
    h3.collider = sphere;
    // The 3D wrapper takes 0.001 off along the normal even with radius 0, so a point at 5.001
    // gives a centroid at exactly the 5 that the flat hit uses. The hit's own distance is left
    // unset, because the wrapper works it out from the centroid.
    h3.point = {5.001f, 0, 0};
    h3.normal = {-1, 0, 0};  // centroid (5, 0, 0)
    const Hit3DWrapper at5(h3, {0, 0, 0}, 0, {1, 0, 0}, 20);
    ASSERT_NEAR(at5.distance(), 5, 1e-5f);
    engine::RaycastHit2D h2;
    h2.collider = flat;
    h2.centroid = {5, 0};
    h2.distance = 5;
    const Hit2DWrapper flat5(h2, {0, 0, 0}, 0, {1, 0, 0}, 20);
    // Reusing h2 relies on flat5 having copied it; otherwise flat5 would now sit at 4.9 and win
    // the tie case below.
    h2.centroid = {4.9f, 0};
    h2.distance = 4.9f;
    const Hit2DWrapper flat49(h2, {0, 0, 0}, 0, {1, 0, 0}, 20);
    EXPECT_EQ(PhysicsUtils::Nearer(at5, flat5)->collider().gameObject(), &sphere->gameObject());
    EXPECT_EQ(PhysicsUtils::Nearer(at5, flat49)->collider().gameObject(), &flat->gameObject());
    // An empty wrapper reports distance 0, so Nearer must look at collided first or the empty side
    // would beat a hit at 5.
    EXPECT_EQ(PhysicsUtils::Nearer(Hit3DWrapper(), flat5)->collider().gameObject(), &flat->gameObject());
    EXPECT_EQ(PhysicsUtils::Nearer(at5, Hit2DWrapper())->collider().gameObject(), &sphere->gameObject());

    // The real casts: a 3D ball at 6 and a flat wall at 3 along x.
    object("ball", {6.5f, 0, 0})->addComponent<SphereCollider>();
    box2D("near wall", {3.5f, 0}, {1, 1});
    auto both = PhysicsUtils::Raycast2D3D({0, 0, 0}, {1, 0, 0}, 20, ~0u, -kInf, kInf);
    ASSERT_TRUE(both->collided());
    EXPECT_EQ(both->collider().gameObject()->name(), "near wall");
    // Bit 5 selects a layer that holds neither the ball nor the wall, so a mask other than zero
    // can also leave both worlds empty.
    auto spheres = PhysicsUtils::SphereCirclecast2D3D({0, 0, 0}, 0.25f, {1, 0, 0}, 20, 1u << 5, -kInf, kInf);
    EXPECT_FALSE(spheres->collided());
}

TEST_F(PhysicsWrappersTest, ColliderVolumes) {
    auto* capsule = object("capsule", {0, 0, 0})->addComponent<CapsuleCollider>();
    // The flag true asks for the lower end. The points are the centres of the round caps, not the
    // tips of the capsule.
    EXPECT_TRUE(near3(CapsuleColliderExtensions::GetPointGeneric(*capsule, true), {0, -0.5f, 0}));
    EXPECT_TRUE(near3(CapsuleColliderExtensions::GetPointGeneric(*capsule, false), {0, 0.5f, 0}));
    // With radius 0.5 and 1 unit between the cap centres, the cylinder adds π × 0.25 = 0.785398
    // and the two caps make a sphere of 0.523599, together 1.308997.
    EXPECT_NEAR(ColliderExtensions::GetVolume(capsule), 1.3089969f, 1e-5f);
    capsule->direction = 2;
    EXPECT_TRUE(near3(CapsuleColliderExtensions::GetDirectionVector(*capsule), {0, 0, 1}));
    capsule->direction = 3;
    EXPECT_THROW(CapsuleColliderExtensions::GetDirectionVector(*capsule), std::out_of_range);

    auto* box = object("box", {0, 0, 0})->addComponent<BoxCollider>();
    box->size = {1, 2, 3};
    // The transform's scale must not enter the volume: the result stays 1 × 2 × 3 = 6. Scale
    // counts when passed as an argument, as in 6 × 2 × 2 × 2 = 48.
    box->transform().setLocalScale({5, 5, 5});
    EXPECT_FLOAT_EQ(ColliderExtensions::GetVolume(box), 6.f);
    EXPECT_FLOAT_EQ(ColliderExtensions::GetVolume(box, {2, 2, 2}), 48.f);

    auto* mesh = object("mesh", {0, 0, 0})->addComponent<MeshCollider>();
    // A mesh collider without a mesh has volume 0 and does not throw.
    EXPECT_EQ(ColliderExtensions::GetVolume(mesh), 0.f);
    mesh->sharedMesh = std::make_shared<Mesh>();
    Wyvrel::WyvrelCommon::Utils::MeshUtils::Box(*mesh->sharedMesh, {2, 2, 2});
    EXPECT_NEAR(ColliderExtensions::GetVolume(mesh), 8.f, 1e-4f);

    auto* controller = object("cc", {0, 1, 0})->addComponent<CharacterController>();
    // The controller stands at y = 1 and its upper cap centre is 0.5 above that.
    EXPECT_TRUE(near3(CharacterControllerExtensions::GetPointGeneric(*controller, false), {0, 1.5f, 0}));
    EXPECT_NEAR(ColliderExtensions::GetVolume(controller), 1.3089969f, 1e-5f);

    auto* sphere = object("sphere", {0, 0, 0})->addComponent<SphereCollider>();
    // EXPECT_THROW checks the type but not the text. The text matters here, as the
    // invalid_argument expected for null is a logic_error too.
    try {
        ColliderExtensions::GetVolume(sphere);
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "GetVolume for SphereCollider");
    }
    EXPECT_THROW(ColliderExtensions::GetVolume(nullptr), std::invalid_argument);
}

TEST_F(PhysicsWrappersTest, EntryAndExitAlongAVector) {
    auto* box = object("box", {3, 0, 0})->addComponent<BoxCollider>();
    box->size = {2, 2, 2};
    Vec3 entry, exit;
    ASSERT_TRUE(ColliderExtensions::GetExtentsAlongVector(*box, {3, 0.5f, 0}, {2, 0, 0}, entry, exit));
    // The box covers x from 2 to 4. Entry is on the side the vector comes from, exit on the side
    // it points to, and both keep the y of the given point.
    EXPECT_TRUE(near3(entry, {2, 0.5f, 0}, 1e-4f));
    EXPECT_TRUE(near3(exit, {4, 0.5f, 0}, 1e-4f));
    // Beside the box both rays miss: reported as a miss, not as the point (0, 0, 0).
    EXPECT_FALSE(ColliderExtensions::GetExtentsAlongVector(*box, {3, 5, 0}, {1, 0, 0}, entry, exit));
    // A miss overwrites the values left by the successful call, so callers have to go by the
    // return value.
    EXPECT_TRUE(near3(entry, {0, 0, 0}));
    // A zero vector gives no direction to search in and counts as a miss, even from the centre of
    // the box.
    EXPECT_FALSE(ColliderExtensions::GetExtentsAlongVector(*box, {3, 0, 0}, {0, 0, 0}, entry, exit));
}

TEST_F(PhysicsWrappersTest, CollisionEnterReachesEnabledBehavioursAndTheirHandlers) {
    auto* target = object("target", {0, 0, 0});
    auto* listener = target->addComponent<utiltest::Plain>();
    auto* off = target->addComponent<utiltest::Plain>();
    // The same handler is attached to both behaviours, so a count of one shows that the disabled
    // one was left out.
    off->setEnabled(false);
    auto* other = object("other", {1, 0, 0})->addComponent<SphereCollider>();
    // Body and collider are added after the listener, so its caches cannot be fixed at the moment
    // it is created.
    auto* body = target->addComponent<Rigidbody>();
    auto* own = target->addComponent<BoxCollider>();
    EXPECT_EQ(listener->collider(), own);  // the behaviour's caches of the 3D components
    EXPECT_EQ(listener->rigidbody(), body);
    int heard = 0;
    const Collision* seen = nullptr;
    using Args = Wyvrel::WyvrelCommon::EventArguments::CollisionArguments;
    auto on = [&](Wyvrel::WyvrelCommon::Abstract::WyvrelBehaviour&, const Args& a) {
        ++heard;
        seen = &a.collision();
    };
    Subscription a = listener->onCollisionEnterCallback.Add(on);
    Subscription b = off->onCollisionEnterCallback.Add(on);
    Collision c;
    c.collider = other;
    c.gameObject = &other->gameObject();
    c.relativeVelocity = {3, 0, 0};
    // The event is sent by hand; no simulation step runs and the two objects need not touch.
    Physics3D::sendCollisionEnter(*target, c);
    EXPECT_EQ(heard, 1);
    // The arguments refer to the sender's Collision and do not copy it. A handler that keeps this
    // pointer depends on that object staying alive.
    EXPECT_EQ(seen, &c);
    engine::destroy(own);
    // The cached collider has to read as null straight after the destroy, not from the next frame
    // on.
    EXPECT_EQ(listener->collider(), nullptr);
}

TEST_F(PhysicsWrappersTest, RigidbodiesMoveWhereTheyAreTold) {
    auto* go = object("body", {1, 2, 3});
    go->transform().setLocalScale({2, 2, 2});
    auto* body = go->addComponent<Rigidbody>();
    // With a scale of 2, one local unit along x is two world units: 1 + 2 = 3. The new position
    // can be read back at once.
    RigidbodyExtensions::MoveLocalPosition(*body, {1, 0, 0});  // in the body's own space
    EXPECT_TRUE(near3(body->position(), {3, 2, 3}));
}

}  // namespace
