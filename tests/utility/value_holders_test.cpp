/*
 * Pins down how the small value holders behave as their state changes: locking, wrap modes, deep
 * copies, cached textures and input names. Later expectations in a test often depend on the calls
 * before them, so lines cannot be reordered freely. The input test adds an input system to the
 * headless engine, queues events, and ticks to make them take effect before it reads the
 * attributes.
 */
#include <memory>
#include <stdexcept>

#include "engine/input/input_system.hpp"
#include "tests/utility/utility_fixture.hpp"
#include "utility/Platform/Rotations.hpp"
#include "utility/PropertyAttributes/AxisStateAttribute.hpp"
#include "utility/PropertyAttributes/InputAttributes/InputAttributes.hpp"
#include "utility/PropertyAttributes/Texture2DAttribute.hpp"
#include "utility/PropertyAttributes/ValueAttributes.hpp"
#include "utility/PropertyAttributes/Vector3Attributes.hpp"

namespace {

using namespace utiltest;
using namespace Wyvrel::WyvrelCommon::PropertyAttributes;
using namespace Wyvrel::WyvrelCommon::PropertyAttributes::InputAttributes;
using Wyvrel::WyvrelCommon::Platform::Image;
using Wyvrel::WyvrelCommon::Platform::WrapMode;

TEST(Vector3Attribute, LockingSeesTheOldStateAndLockedValuesAreUniform) {
    Vector3Attribute v;
    v.setVector({1, 2, 3});
    // Locking leaves the stored 1, 2, 3 alone; the next setVector, made while locked, spreads x
    // over all three, and unlocking does not bring y and z back.
    v.setLocked(true);
    EXPECT_TRUE(near3(v.vector(), {1, 2, 3}));
    v.setVector({4, 5, 6});
    EXPECT_TRUE(near3(v.vector(), {4, 4, 4}));
    v.setLocked(false);
    EXPECT_TRUE(near3(v.vector(), {4, 4, 4}));
    v.setVector({7, 8, 9});
    Vector3Attribute target;
    target.setLocked(true);
    // The lock flag is copied along with the vector, so the target ends unlocked and keeps three
    // different components.
    v.DeepCopyInto(target);
    EXPECT_FALSE(target.locked());
    EXPECT_TRUE(near3(target.vector(), {7, 8, 9}));
}

TEST(Vector3CurvesAttribute, ValuesWrapModesLockAndCopies) {
    Vector3CurvesAttribute curves;
    EXPECT_THROW(curves.GetValue(0), std::logic_error);
    curves.Enable();
    curves.SetValue({1, 2, 3});
    EXPECT_TRUE(near3(curves.GetValue(0.5f), {1, 2, 3}));
    curves.setLocked(true);
    // Locked reads return X on every axis, with no SetValue needed in between.
    EXPECT_TRUE(near3(curves.GetValue(0.5f), {1, 1, 1}));
    curves.SetValue({5, 6, 7});
    curves.setLocked(false);  // X goes to Y and Z
    EXPECT_TRUE(near3(curves.GetValue(0.5f), {5, 5, 5}));
    // Two keys with slope 1 make X a straight line from 0 to 1, so looping turns 1.25 into 0.25
    // and, in the copy, 2.5 into 0.5.
    curves.curveX()->setKeys({{0, 0, 1, 1}, {1, 1, 1, 1}});
    curves.SetWrapMode(WrapMode::Loop, WrapMode::Loop);
    EXPECT_NEAR(curves.GetValue(1.25f).x, 0.25f, 1e-5f);
    Vector3CurvesAttribute copy;
    copy.Enable();
    curves.DeepCopyInto(copy);
    EXPECT_NEAR(copy.GetValue(2.5f).x, 0.5f, 1e-5f);
    EXPECT_EQ(copy.curveY()->postWrapMode, WrapMode::Loop);
}

TEST(AxisStateAttribute, LocksVectorComponentsByFlag) {
    AxisStateAttribute axes;
    axes.SetStates(true, false, true);
    EXPECT_TRUE(near3(axes.LockVector({1, 2, 3}), {1, 0, 3}));
    // The bool names the flag value whose components are replaced, false by default. With flags
    // true, false, true, passing true replaces x and z and keeps y; a second vector supplies the
    // replacements instead of zero.
    EXPECT_TRUE(near3(axes.LockVector({1, 2, 3}, true), {0, 2, 0}));
    EXPECT_TRUE(near3(axes.LockVector({1, 2, 3}, Vec3{7, 8, 9}), {1, 8, 3}));
    EXPECT_TRUE(near3(axes.LockVector({1, 2, 3}, Vec3{7, 8, 9}, false), {1, 8, 3}));
    EXPECT_TRUE(near3(axes.LockVector({1, 2, 3}, Vec3{7, 8, 9}, true), {7, 2, 9}));
}

TEST(AxisStateAttribute, LocksEulerAnglesOfRotations) {
    AxisStateAttribute axes;
    const Quat q = Platform::fromEuler({10, 20, 30});
    axes.SetStates({true, true, true});
    EXPECT_EQ(axes.LockQuaternion(q), q);  // no flag equals false: unchanged
    axes.SetStates(true, false, true);
    // Only the y angle has a false flag, so 20 becomes 0 here and 50, from the other rotation,
    // below. The wider tolerance allows for the trip from angles to quaternion and back.
    const Vec3 kept = Platform::eulerAngles(axes.LockQuaternion(q));
    EXPECT_TRUE(near3(kept, {10, 0, 30}, 1e-3f));
    const Vec3 mixed = Platform::eulerAngles(axes.LockQuaternion(q, Platform::fromEuler({40, 50, 60})));
    EXPECT_TRUE(near3(mixed, {10, 50, 30}, 1e-3f));
}

std::shared_ptr<Image> image(const char* name, bool readable = true) {
    auto img = std::make_shared<Image>(2, 2);
    img->name = name;
    img->setPixel(0, 0, {1, 0, 0, 1});
    img->setPixel(1, 0, {0, 1, 0, 1});
    img->setPixel(0, 1, {0, 0, 1, 1});
    img->setPixel(1, 1, {1, 1, 1, 1});
    img->wrapMode = Wyvrel::WyvrelCommon::Platform::TextureWrapMode::Clamp;
    img->isReadable = readable;
    return img;
}

TEST(Texture2DAttribute, WrappedUvsAndSamples) {
    Texture2DAttribute tex;
    EXPECT_TRUE(nearColor(tex.SampleBilinear({0.5f, 0.5f}), {0, 0, 0, 0}));
    EXPECT_EQ(tex.wrappedTexture(), nullptr);
    tex.setWrap(Texture2DAttribute::Wrap::Repeat);
    // Repeat keeps the fraction above the floor, so -0.25 gives 0.75; PingPong reflects, so 1.25
    // gives 2 - 1.25 = 0.75 and -0.25 gives 0.25.
    EXPECT_TRUE(near2(tex.GetWrappedUv({1.25f, -0.25f}), {0.25f, 0.75f}));
    tex.setWrap(Texture2DAttribute::Wrap::PingPong);
    EXPECT_TRUE(near2(tex.GetWrappedUv({1.25f, -0.25f}), {0.75f, 0.25f}));
    tex.setWrap(Texture2DAttribute::Wrap::Clamp);
    EXPECT_TRUE(near2(tex.GetWrappedUv({1.25f, -0.25f}), {1, 0}));
    tex.setTexture(image("grid"));
    EXPECT_TRUE(nearColor(tex.SampleBilinear({-3, -3}), {1, 0, 0, 1}, 1e-2f));  // clamped to the corner
    // setWrap accepts a value outside the enum; the error comes when the mode is used.
    tex.setWrap(static_cast<Texture2DAttribute::Wrap>(7));
    EXPECT_THROW(tex.GetWrappedUv({0, 0}), std::out_of_range);
    EXPECT_THROW(tex.GetWrappedTexture(), std::out_of_range);
}

TEST(Texture2DAttribute, CachesTheWrappedCopyAndRefusesUnreadableImages) {
    engine::testkit::LogCapture log;
    Texture2DAttribute tex;
    tex.setTexture(image("grid"));
    tex.setWrap(Texture2DAttribute::Wrap::PingPong);
    auto wrapped = tex.wrappedTexture();
    // PingPong of the 2x2 image is a mirrored 4x4 one, while Repeat further down keeps the width
    // of 2.
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->width(), 4);
    EXPECT_EQ(tex.wrappedTexture(), wrapped);  // cached
    tex.setTexture(image("locked", false));
    EXPECT_TRUE(log.contains("Texture locked is not readable."));
    EXPECT_EQ(tex.texture()->name, "grid");  // kept
    EXPECT_NE(tex.wrappedTexture(), wrapped);  // but the cache was cleared
    tex.setWrap(Texture2DAttribute::Wrap::Repeat);
    EXPECT_EQ(tex.wrappedTexture()->width(), 2);
    tex.setTexture(nullptr);
    EXPECT_EQ(tex.wrappedTexture(), nullptr);
}

TEST(SmallValueHolders, KeepWhatTheyAreGiven) {
    SceneAttribute scene("guid", 3, "start");
    EXPECT_EQ(scene.index(), 3);
    EXPECT_EQ(scene.name(), "start");
    EXPECT_EQ(SoundEffectAttribute().volumeScale(), 1.f);
    AnimationFramePair pair("run", 2, 9);
    EXPECT_EQ(pair.endFrame(), 9);
}

class InputAttributesTest : public EngineTest {
protected:
    engine::InputSystem& input = eng().addSystem<engine::InputSystem>();
};

TEST_F(InputAttributesTest, NamesMapOntoKeysAndThePointer) {
    AxisInputAttribute horizontal("Horizontal");
    ButtonInputAttribute jump("Jump"), fire("Fire1");
    MouseButtonInputAttribute left, right(MouseButtonInputAttribute::Buttons::Right);
    input.queueKey(engine::Key::D, true);
    input.queueKey(engine::Key::Space, true);
    // A pointer press counts as both Fire1 and the left mouse button, which is the default button.
    input.queuePointerDown({10, 10});
    tick();
    EXPECT_EQ(horizontal.GetAxisRaw(), 1.f);
    // One tick is 1/60 s, so the axis moves 0.05 per tick: 0.5 after ten, and capped at 1 after
    // fifty, where 2.5 would be reached.
    EXPECT_NEAR(horizontal.GetAxis(), 3.f / 60, 1e-5f);  // smoothed: 3 units per second
    EXPECT_TRUE(jump.GetButton());
    EXPECT_TRUE(jump.GetButtonDown());
    EXPECT_TRUE(fire.GetButtonDown());
    EXPECT_TRUE(left.GetButton());
    EXPECT_FALSE(right.GetButton());
    tick(9);
    EXPECT_NEAR(horizontal.GetAxis(), 0.5f, 1e-4f);
    tick(40);
    EXPECT_EQ(horizontal.GetAxis(), 1.f);
    // Down holds only for the tick of the press; the key itself has not been released yet.
    EXPECT_FALSE(jump.GetButtonDown());
    input.queueKey(engine::Key::Space, false);
    input.queueKey(engine::Key::D, false);
    input.queueKey(engine::Key::Left, true);
    tick();
    EXPECT_TRUE(jump.GetButtonUp());
    EXPECT_EQ(horizontal.GetAxisRaw(), -1.f);
    EXPECT_NEAR(horizontal.GetAxis(), -3.f / 60, 1e-5f);  // a reversal starts again from 0
    EXPECT_THROW(AxisInputAttribute("Sideways").GetAxis(), std::invalid_argument);
    EXPECT_THROW(ButtonInputAttribute("Fire9").GetButton(), std::invalid_argument);
}

}  // namespace
