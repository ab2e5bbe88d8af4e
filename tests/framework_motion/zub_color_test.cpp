/*
 * Checks the colour helpers: reading and writing hexadecimal text, tinting and fading sprites,
 * sampling a gradient by game time and switching shaders by name. Results are read back from the
 * sprite's own colour or shader field right after the call, with no frame in between. Bad text and
 * unknown names are expected to leave a usable value and a trace line. The gradient test is the
 * one that depends on the engine clock.
 */
#include "framework/zub_color.hpp"

#include "engine/render/shader_registry.hpp"
#include "engine/toolkit/sprite.hpp"
#include "motion_fixture.hpp"

namespace {

using engine::Color;

class ZubColorTest : public motion::MotionTest {};

// Compares channel by channel with float tolerance, since fractions such as 128/255 have no exact
// float, and a failure then names the channel that differs.
void expectColor(const Color& got, const Color& want) {
    EXPECT_FLOAT_EQ(got.r, want.r);
    EXPECT_FLOAT_EQ(got.g, want.g);
    EXPECT_FLOAT_EQ(got.b, want.b);
    EXPECT_FLOAT_EQ(got.a, want.a);
}

TEST_F(ZubColorTest, Hex2ColorParsesSixOrEightDigits) {
    // Hexadecimal 80 is 128, so it becomes 128/255, about 0.502, and not exactly one half.
    const float half = 128.f / 255.f;
    struct Case {
        const char* text;
        Color want;
    } cases[] = {
        {"#FF8000", {1, half, 0, 1}},
        {"#FF800080", {1, half, 0, half}},
        {"0xff8000", {1, half, 0, 1}},
        {"00FF00FF7", {0, 1, 0, 1}},  // neither 6 nor 8 digits: alpha stays opaque
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        expectColor(zub::hex2color(c.text), c.want);
    }
}

TEST_F(ZubColorTest, Hex2ColorOfMalformedTextIsTracedWhite) {
    for (const char* bad : {"#12", "", "#GG0000"}) {
        SCOPED_TRACE(bad);
        // Lines from the previous round are dropped so that the trace found below belongs to this
        // text.
        log.clear();
        expectColor(zub::hex2color(bad), Color::white());
        EXPECT_TRUE(
            logged("zub.hex2color: '" + std::string(bad) + "' is not a hexadecimal colour"));
    }
}

TEST_F(ZubColorTest, Color2HexGivesUpperCaseRgbAndRoundTrips) {
    // Channels are on a 0 to 255 scale here, unlike sprite colours, and the alpha of 7 leaves no
    // mark in the text.
    EXPECT_EQ(zub::color2hex({255, 128, 0, 7}), "FF8000");
    // Small values are padded to two digits: 0 gives 00, 10 gives 0A, and 171 = 10 * 16 + 11 gives
    // AB.
    EXPECT_EQ(zub::color2hex({0, 10, 171, 255}), "000AAB");
    // Alpha 0 goes in and 1 comes back, because six digits carry no alpha and the reader fills in
    // opaque.
    const Color back = zub::hex2color(std::string("#").append(zub::color2hex({18, 52, 86, 0})));
    expectColor(back, {18.f / 255.f, 52.f / 255.f, 86.f / 255.f, 1});
}

TEST_F(ZubColorTest, TintMultipliesAlphaAndSetalphaKeepsColour) {
    auto* s = engine::GameObject::create("s")->addComponent<engine::Sprite>();
    s->color = {1, 1, 1, 0.5f};
    zub::tint(s, {0.2f, 0.4f, 0.6f, 0.5f});
    expectColor(s->color, {0.2f, 0.4f, 0.6f, 0.5f * 0.5f});
    // setalpha assigns where tint multiplies: the result is 0.8 and not 0.25 * 0.8 = 0.2.
    zub::setalpha(s, 0.8f);
    expectColor(s->color, {0.2f, 0.4f, 0.6f, 0.8f});
    // The calls have to return without touching the null. The cast gives it a type, since setalpha
    // also accepts a game object.
    zub::tint(static_cast<engine::SpriteBase*>(nullptr), Color::black());
    zub::setalpha(static_cast<engine::SpriteBase*>(nullptr), 0.f);
}

TEST_F(ZubColorTest, SetalphaOnObjectReachesActiveDescendantsOnly) {
    engine::GameObject* root = engine::GameObject::create("root");
    auto* own = root->addComponent<engine::Sprite>();
    engine::GameObject* child = engine::GameObject::create("child");
    child->transform().setParent(&root->transform());
    auto* active = child->addComponent<engine::Sprite>();
    engine::GameObject* hidden = engine::GameObject::create("hidden");
    hidden->transform().setParent(&root->transform());
    auto* inactive = hidden->addComponent<engine::Sprite>();
    // Deactivated before the call, so the walk over the descendants passes it by and its alpha
    // stays at 1.
    hidden->setActive(false);
    own->color = {0.5f, 0.5f, 0.5f, 1};
    zub::setalpha(root, 0.3f);
    expectColor(own->color, {0.5f, 0.5f, 0.5f, 0.3f});
    EXPECT_FLOAT_EQ(active->color.a, 0.3f);
    EXPECT_FLOAT_EQ(inactive->color.a, 1.f);
}

TEST_F(ZubColorTest, SetcolorTakesOnlyTheOwnSprite) {
    engine::GameObject* root = engine::GameObject::create("root");
    auto* own = root->addComponent<engine::Sprite>();
    engine::GameObject* child = engine::GameObject::create("child");
    child->transform().setParent(&root->transform());
    auto* below = child->addComponent<engine::Sprite>();
    // The given alpha replaces the old one together with the colour, and the child's sprite stays
    // white.
    zub::setcolor(&root->transform(), {0.1f, 0.2f, 0.3f, 0.4f});
    expectColor(own->color, {0.1f, 0.2f, 0.3f, 0.4f});
    expectColor(below->color, Color::white());
    expectColor(zub::alpha(0.3f), {1, 1, 1, 0.3f});
}

TEST_F(ZubColorTest, GradientColourFollowsGameTimeModDuration) {
    // Running from black to white makes each colour channel equal to the phase, so the phase can
    // be read straight from the result.
    const zub::Gradient ramp{{{0.f, Color::black()}, {1.f, Color::white()}}};
    tick(30);  // 0.5 s of game time
    const float now = static_cast<float>(eng().time().time());
    const float phase = std::fmod(now, 2.f) / 2.f;
    expectColor(zub::getgradientcolor(ramp, 2.f), {phase, phase, phase, 1});
    // A duration shorter than the elapsed time makes the phase wrap: 0.5 mod 0.4 leaves 0.1, a
    // quarter of the ramp.
    const float wrapped = std::fmod(now, 0.4f) / 0.4f;
    expectColor(zub::getgradientcolor(ramp, 0.4f), {wrapped, wrapped, wrapped, 1});
    expectColor(zub::getgradientcolor(ramp, 0.f), Color::black());  // no division by zero
    // A gradient without keys has nothing to blend and gives white.
    expectColor(zub::getgradientcolor(zub::Gradient{}, 1.f), Color::white());
}

TEST_F(ZubColorTest, SwitchshaderByNameKeepsTheSpriteOnUnknownNames) {
    // The name has to be registered first, or this switch would be refused like the unknown one
    // below.
    engine::ShaderRegistry::add("motiontestadd", engine::BlendMode::Additive);
    auto* s = engine::GameObject::create("s")->addComponent<engine::Sprite>();
    zub::switchshader(s, "motiontestadd");
    EXPECT_EQ(s->shader, "motiontestadd");
    zub::switchshader(s, "nosuchshader");
    EXPECT_EQ(s->shader, "motiontestadd");
    EXPECT_TRUE(logged("zub.switchshader: shader 'nosuchshader' not found"));
    zub::switchshader(s, "");
    EXPECT_EQ(s->shader, "motiontestadd");
}

}  // namespace
