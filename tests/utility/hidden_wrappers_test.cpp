/*
 * Checks the wrappers that keep a hidden object alive alongside an owning behaviour, and the
 * notice a behaviour gets when it is about to be rendered. The owner passes its own life cycle on
 * to the wrappers in its children list: enabling creates their objects, an update copies the
 * layers, and disabling or destroying removes them. The culling cases then move bounds and cameras
 * around and count the notices frame by frame.
 */
#include <stdexcept>

#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "tests/utility/utility_fixture.hpp"
#include "tests/utility/utility_test_types.hpp"
#include "utility/Concrete/WyvrelEventHelper.hpp"
#include "utility/Platform/HideFlags.hpp"
#include "utility/Platform/MeshFilter.hpp"
#include "utility/Platform/Physics3D.hpp"
#include "utility/Utils/HideAndDontSave/HideAndDontSaveWrappers.hpp"
#include "utility/Utils/MeshUtils.hpp"

namespace {

using namespace utiltest;
using namespace Wyvrel::WyvrelCommon::Utils::HideAndDontSave;
using Wyvrel::WyvrelCommon::Abstract::WyvrelBehaviour;

class HiddenWrappersTest : public EngineTest {
protected:
    MeshRendererWrapper meshes;
    RigidBodyWrapper bodies;
    DontCullWrapper unculled;
    Recorder* owner = nullptr;
    void SetUp() override {
        auto* go = engine::GameObject::create("owner");
        // The owner stays inactive until its list is filled, so that the enable that comes with
        // activation finds all three wrappers in it.
        go->setActive(false);
        owner = go->addComponent<Recorder>();
        owner->children = {&meshes, &bodies, &unculled};
        go->setActive(true);
    }
    void TearDown() override {
        // The list holds addresses of this fixture's members, which are gone before the base class
        // is torn down, so a living owner must let go of them first.
        if (owner && owner->isAlive()) owner->children.clear();
    }
};

TEST_F(HiddenWrappersTest, EachEnableMakesAFreshHiddenObjectAndDisableRemovesIt) {
    engine::GameObject* first = meshes.child();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "MeshRendererWrapper-Child");
    EXPECT_EQ(bodies.child()->name(), "RigidBodyWrapper-Child");
    EXPECT_EQ(Platform::hideFlags(*first), Platform::HideAndDontSave);
    EXPECT_EQ(first->scene(), engine::kPersistentScene);
    EXPECT_EQ(first->transform().parent(), nullptr);  // not under the owner
    EXPECT_NE(meshes.meshRenderer(), nullptr);
    EXPECT_EQ(meshes.meshFilter()->sharedMesh(), meshes.mesh());
    EXPECT_NE(bodies.rigidBody(), nullptr);
    // The reference turns false once its object is destroyed, which the plain pointer cannot show.
    // No tick is needed between disabling and that check.
    engine::Ref<engine::GameObject> firstRef(first);
    owner->setEnabled(false);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(meshes.child(), nullptr);
    EXPECT_EQ(meshes.mesh(), nullptr);
    owner->setEnabled(true);
    ASSERT_NE(meshes.child(), nullptr);
    EXPECT_NE(meshes.child(), first);
    tick();
    // After a frame, the search by name finds the new object, not the one from before the disable.
    EXPECT_EQ(eng().find("MeshRendererWrapper-Child"), meshes.child());
}

TEST_F(HiddenWrappersTest, HiddenObjectsFollowTheOwnersLayersAtTheNextUpdate) {
    owner->gameObject().setLayer(6);
    owner->gameObject().setRenderLayer(3);
    // Setting a layer on the owner does not reach the child by itself; the copy waits for the
    // update in the tick below.
    EXPECT_EQ(meshes.child()->layer(), 0);
    tick();
    EXPECT_EQ(meshes.child()->layer(), 6);
    EXPECT_EQ(unculled.child()->renderLayer(), 3);
    using Child = Wyvrel::WyvrelCommon::Abstract::WyvrelBehaviourChild;
    // Messages need a sender, so a null one is refused even with a valid list.
    EXPECT_THROW(Child::ProcessMessage(owner->children, nullptr, Child::Message::Update),
                 std::invalid_argument);
}

TEST_F(HiddenWrappersTest, DestroyingTheOwnerTakesTheHiddenObjects) {
    engine::Ref<engine::GameObject> hidden(unculled.child());
    engine::destroy(&owner->gameObject());
    EXPECT_FALSE(hidden);
    EXPECT_EQ(unculled.eventHelper(), nullptr);
}

TEST_F(HiddenWrappersTest, CullingBoundsSitMidwayDownEachCamerasView) {
    // Without cameras the box has no size and sits at the origin.
    EXPECT_TRUE(near3(DontCullWrapper::CameraCullingBounds().extents, {0, 0, 0}));
    EXPECT_TRUE(near3(DontCullWrapper::CameraCullingBounds().center, {0, 0, 0}));
    auto* a = engine::GameObject::create("a")->addComponent<engine::Camera>();
    a->nearClipPlane = 1;
    a->farClipPlane = 11;
    a->transform().setPosition({0, 0, -10});
    auto* b = engine::GameObject::create("b")->addComponent<engine::Camera>();
    b->nearClipPlane = 0;
    b->farClipPlane = 4;
    b->transform().setPosition({10, 0, 0});
    b->transform().setEulerAngles({0, 90, 0});  // looking along +x
    // Camera a sees from 1 to 11, so its midpoint lies 6 ahead of z = -10, at z = -4. Camera b's
    // midpoint lies 2 ahead of x = 10, at x = 12. The box spans just those two points.
    const Bounds box = DontCullWrapper::CameraCullingBounds();
    EXPECT_TRUE(near3(box.min(), {0, 0, -4}, 1e-4f));
    EXPECT_TRUE(near3(box.max(), {12, 0, 0}, 1e-4f));
}

TEST_F(HiddenWrappersTest, TheUnculledObjectGivesItsOwnerARenderNoticeWhereverTheCameraLooks) {
    auto* cam = engine::GameObject::create("cam")->addComponent<engine::Camera>();
    cam->transform().setPosition({500, 0, -10});  // far from the hidden object at the origin
    int notices = 0;
    Subscription sub = unculled.onWillRenderObjectCallback.Add([&](DontCullWrapper& sender, const EventArgs&) {
        EXPECT_EQ(&sender, &unculled);
        ++notices;
    });
    tick();
    // The hidden object's bounds are still around the origin, 500 units from the camera, so the
    // frame gives no notice.
    EXPECT_EQ(notices, 0);
    unculled.UpdateBounds();  // the empty mesh's bounds move into the camera's view
    tick(3);
    // One notice for each of the three frames. Once the only camera is disabled, the count stops.
    EXPECT_EQ(notices, 3);
    cam->enabled = false;
    tick();
    EXPECT_EQ(notices, 3);
}

class RenderNoticeTest : public EngineTest {};

// Each step breaks one condition and then restores it, so the running total stays at 1 until the
// last step makes the quad visible again. Leaving something unrestored would hide the cause of a
// later failure.
TEST_F(RenderNoticeTest, OnlyForObjectsWhoseRenderersMeetAView) {
    auto* cam = engine::GameObject::create("cam")->addComponent<engine::Camera>();  // size 5 at the origin
    cam->transform().setPosition({0, 0, -10});
    auto* go = engine::GameObject::create("quad");
    auto* helper = go->addComponent<Concrete::WyvrelEventHelper>();
    int notices = 0;
    Subscription sub = helper->onWillRenderObjectCallback.Add([&](WyvrelBehaviour&, const EventArgs&) { ++notices; });
    tick();
    // The helper component alone has nothing to be seen.
    EXPECT_EQ(notices, 0);  // no renderer
    auto* renderer = go->addComponent<engine::MeshRenderer>();
    Wyvrel::WyvrelCommon::Utils::MeshUtils::Billboard().copyTo(*renderer);
    tick();
    EXPECT_EQ(notices, 1);
    go->transform().setPosition({100, 0, 0});  // off to the side
    tick();
    EXPECT_EQ(notices, 1);
    go->transform().setPosition({0, 0, -20});  // behind the camera
    tick();
    EXPECT_EQ(notices, 1);
    go->transform().setPosition({0, 0, 0});
    go->setRenderLayer(4);
    // The mask has one bit per render layer. Clearing bit 4 hides the quad on layer 4 although it
    // is back in front of the camera.
    cam->cullingMask = ~(1u << 4);
    tick();
    EXPECT_EQ(notices, 1);
    // All layers are visible again, so only the disabled renderer can suppress the next notice.
    cam->cullingMask = ~0u;
    renderer->enabled = false;
    tick();
    EXPECT_EQ(notices, 1);
    renderer->enabled = true;
    cam->orthographic = false;  // a 60 degree frustum: the quad at distance 10 is well inside
    tick();
    EXPECT_EQ(notices, 2);
}

}  // namespace
