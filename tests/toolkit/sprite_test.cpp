#include "engine/toolkit/sprite.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/render_system.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/template.hpp"
#include "engine/toolkit/clip_library.hpp"
#include "engine/toolkit/sprite_animator.hpp"
#include "engine/toolkit/sliced_sprite.hpp"
#include "toolkit_fixture.hpp"

using engine::SlicedSprite;
using engine::Sprite;
using engine::Vec2;
using engine::testkit::LogCapture;

namespace {

class SpriteTest : public tk::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        loadAtlases();
    }
    template <class T>
    T* make(const char* name = "s") {
        return engine::GameObject::create(name)->addComponent<T>();
    }
    tk::Draw drawOne(engine::Renderer& r) {
        tk::RecordingContext ctx(*camera);
        r.draw(ctx);
        EXPECT_EQ(ctx.draws.size(), 1u);
        return ctx.draws.empty() ? tk::Draw{} : ctx.draws[0];
    }
};

TEST_F(SpriteTest, QuadSitsOnPivotWithScaleTransformAndColour) {
    auto* s = make<Sprite>();
    ASSERT_TRUE(s->setSprite("demo_a", "arrow"));
    s->transform().setPosition({1.f, 2.f, 0.f});
    s->scale = {2.f, 1.f, 1.f};
    s->color = {1, 0.5f, 0.25f, 0.5f};
    tk::Draw d = drawOne(*s);
    ASSERT_EQ(d.vertices.size(), 4u);
    EXPECT_EQ(d.indices.size(), 6u);
    EXPECT_EQ(d.texture, engine::SpriteCollection::find("demo_a")->texture());
    // 16 px at 100 px per unit, pivot centred, x doubled by scale.
    EXPECT_NEAR(d.vertices[0].position.x, 1.f - 0.16f, 1e-5);
    EXPECT_NEAR(d.vertices[0].position.y, 2.f - 0.08f, 1e-5);
    EXPECT_NEAR(d.vertices[3].position.x, 1.f + 0.16f, 1e-5);
    EXPECT_NEAR(d.vertices[3].position.y, 2.f + 0.08f, 1e-5);
    // Bottom-left corner takes the rect's bottom-left texel corner (texture rows run down).
    EXPECT_FLOAT_EQ(d.vertices[0].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(d.vertices[0].uv.y, 1.f);
    EXPECT_FLOAT_EQ(d.vertices[3].uv.x, 0.75f);
    EXPECT_FLOAT_EQ(d.vertices[3].uv.y, 0.f);
    EXPECT_EQ(d.vertices[2].color, s->color);
    const engine::Bounds b = s->worldBounds();
    EXPECT_NEAR(b.size().x, 0.32f, 1e-5);
    EXPECT_NEAR(b.center.y, 2.f, 1e-5);
}

TEST_F(SpriteTest, NegativeScaleMirrorsTheQuad) {
    auto* s = make<Sprite>();
    ASSERT_TRUE(s->setPicture("arrow"));
    s->scale = {-1.f, 1.f, 1.f};
    tk::Draw d = drawOne(*s);
    // The vertex carrying the left texel edge now lies on the right.
    EXPECT_GT(d.vertices[0].position.x, 0.f);
    EXPECT_FLOAT_EQ(d.vertices[0].uv.x, 0.5f);
}

TEST_F(SpriteTest, PictureFieldsResolveLazilyAndMissingOnesDrawNothing) {
    auto* s = make<Sprite>("lazy");
    s->picture = "f1";  // as a template writes it
    ASSERT_TRUE(s->definition());
    EXPECT_EQ(s->spriteCollection()->name(), "demo_b");

    LogCapture log;
    EXPECT_FALSE(s->setSprite("demo_a", "f1"));
    EXPECT_TRUE(log.contains("picture 'f1' not found in atlas 'demo_a'"));
    EXPECT_FALSE(s->setSprite("nowhere", "f1"));
    EXPECT_TRUE(log.contains("atlas 'nowhere' not loaded"));
    EXPECT_FALSE(s->setPicture("ghost"));
    EXPECT_TRUE(log.contains("'ghost' not found in any atlas"));
    tk::RecordingContext ctx(*camera);
    s->draw(ctx);
    EXPECT_TRUE(ctx.draws.empty());
    EXPECT_FALSE(s->hasBounds());

    s->collection.clear();
    s->picture = "phantom";
    log.clear();
    s->draw(ctx);
    s->draw(ctx);
    EXPECT_TRUE(ctx.draws.empty());
    EXPECT_EQ(log.count("phantom"), 1);  // looked up once per change, not per frame
}

// Drawing every tick, the render system asks a sprite for its pixels a few renderers before its
// draw: quietly, so a missing picture is still reported once, by the draw, as without the ask.
TEST_F(SpriteTest, PicturesAskedForAheadOfTheDrawStayQuiet) {
    engine::Texture::setDecodeAhead(true);
    auto* found = make<Sprite>("ahead");
    found->picture = "f1";
    auto* missing = make<Sprite>("phantom");
    missing->picture = "phantom";
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        found->prefetchDrawData();
        missing->prefetchDrawData();
    }
    EXPECT_EQ(log.count("phantom"), 0);
    const tk::Draw d = drawOne(*found);
    engine::Texture::setDecodeAhead(false);
    EXPECT_EQ(d.texture, found->spriteCollection()->texture());
    ASSERT_NE(d.texture, nullptr);
    EXPECT_NE(d.texture->surface(), nullptr);
    tk::RecordingContext ctx(*camera);
    missing->draw(ctx);
    missing->draw(ctx);
    EXPECT_TRUE(ctx.draws.empty());
    EXPECT_EQ(log.count("phantom"), 1);
}

// A world about to show asks for the pixels of its hidden sprites, quietly, and only of those
// that will draw; with nothing decoding ahead (plain headless) it asks for nothing.
TEST_F(SpriteTest, HiddenSpritesOfAScreenAboutToShowAskForTheirPixels) {
    engine::GameObject* root = engine::GameObject::create("world");
    auto add = [&](const char* name, const char* picture) {
        auto* s = engine::GameObject::create(name)->addComponent<Sprite>();
        s->transform().setParent(&root->transform(), false);
        s->picture = picture;
        return s;
    };
    Sprite* shown = add("shown", "f1");
    Sprite* off = add("off", "arrow");
    off->enabled = false;
    add("phantom", "phantom");
    root->setActive(false);
    const engine::Texture* b = engine::SpriteCollection::find("demo_b")->texture();
    const engine::Texture* a = engine::SpriteCollection::find("demo_a")->texture();
    ASSERT_FALSE(b->decoded());

    engine::prefetchPictures(*root);
    EXPECT_FALSE(b->decoding());

    LogCapture log;
    engine::Texture::setDecodeAhead(true);
    engine::prefetchPictures(*root);
    EXPECT_TRUE(b->decoding() || b->decoded());
    EXPECT_FALSE(a->decoding() || a->decoded());
    EXPECT_NE(b->surface(), nullptr);  // the worker's pixels, waited for
    engine::Texture::setDecodeAhead(false);
    EXPECT_EQ(log.count("phantom"), 0);
    EXPECT_EQ(shown->spriteCollection()->texture(), b);
}

// A template's sprites ask for their pixels before it is made: those written enabled only.
TEST_F(SpriteTest, ATemplateAboutToBeMadeAsksForThePixelsOfItsSprites) {
    const auto tpl = engine::Template::fromText(
        R"({"name": "ray", "components": [{"type": "Sprite", "picture": "f1"}],
            "children": [{"name": "off", "components": [
                {"type": "Sprite", "picture": "arrow", "enabled": false}]},
              {"name": "ghost", "components": [{"type": "Sprite", "picture": "phantom"}]}]})",
        "test");
    ASSERT_NE(tpl, nullptr);
    const engine::Texture* b = engine::SpriteCollection::find("demo_b")->texture();
    const engine::Texture* a = engine::SpriteCollection::find("demo_a")->texture();
    engine::prefetchPictures(*tpl);
    EXPECT_FALSE(b->decoding() || b->decoded());  // nothing decodes ahead: nothing asked for

    LogCapture log;
    engine::Texture::setDecodeAhead(true);
    engine::prefetchPictures(*tpl);
    const bool asked = b->decoding() || b->decoded();
    const bool askedOff = a->decoding() || a->decoded();
    EXPECT_NE(b->surface(), nullptr);
    engine::Texture::setDecodeAhead(false);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(askedOff);
    EXPECT_EQ(log.count("phantom"), 0);
}

// A page let go while its sprite was out of view must be back when the sprite shows: within
// half a view of the edge a sprite asks for it; further away it does not.
TEST_F(SpriteTest, ASpriteAboutToComeIntoViewAsksForItsPage) {
    engine::RenderConfig cfg;
    cfg.width = cfg.height = 32;
    auto& rs = eng.addSystem<engine::RenderSystem>(cfg);
    ASSERT_TRUE(rs.ok());
    camera->gameObject().transform().setPosition({0.f, 0.f, -10.f});
    camera->orthographicSize = 1.f;  // the view: x and y from -1 to 1
    struct Case {
        const char* what;
        float x;
        bool asked;
    } cases[] = {{"half a view past the edge", 1.6f, true}, {"far away", 50.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SpriteCollection::clearRegistry();
        loadAtlases();
        auto* s = make<Sprite>("away");
        s->picture = "red";
        s->transform().setPosition({c.x, 0.f, 0.f});
        ASSERT_NE(s->definition(), nullptr);  // resolved while nothing is asked for ahead
        const engine::Texture* page = engine::SpriteCollection::findPicture("red")->texture();
        ASSERT_FALSE(page->decoding() || page->decoded());
        engine::Texture::setDecodeAhead(true);
        rs.renderFrame(eng);
        const bool asked = page->decoding() || page->decoded();
        page->surface();  // the worker's pixels, waited for
        engine::Texture::setDecodeAhead(false);
        EXPECT_EQ(asked, c.asked);
        destroy(&s->gameObject());
        eng.tick();
    }
}

// A clip's frames can lie on two pages: playing it, or making or showing what plays it, asks
// for both before the second page's frame comes up.
TEST_F(SpriteTest, AClipAsksForEveryPageItsFramesLieOn) {
    const auto tpl = engine::Template::fromText(
        R"({"name": "coin", "components": [{"type": "Sprite", "picture": "f1"},
            {"type": "SpriteAnimator", "library": "spin", "defaultClip": "turn"}]})",
        "test");
    ASSERT_NE(tpl, nullptr);
    struct Case {
        const char* what;
        std::function<void()> ask;
    } cases[] = {
        {"a template about to be made", [&] { engine::prefetchPictures(*tpl); }},
        {"a hidden screen about to show",
         [&] {
             engine::GameObject* root = engine::GameObject::create("world");
             auto* anim = root->addComponent<engine::SpriteAnimator>();
             anim->library = "spin";
             anim->defaultClip = "turn";
             root->setActive(false);
             engine::prefetchPictures(*root);
         }},
        {"a clip begun",
         [&] {
             auto* s = make<Sprite>("spinner");
             auto* anim = s->gameObject().addComponent<engine::SpriteAnimator>();
             anim->library = "spin";
             ASSERT_TRUE(anim->play("turn"));
             EXPECT_EQ(s->picture, "f1");  // the frame on the other page is still to come
         }},
    };
    auto asked = [](const engine::Texture* t) { return t->decoding() || t->decoded(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pages that nothing has asked for yet.
        engine::SpriteCollection::clearRegistry();
        engine::ClipLibrary::clearRegistry();
        loadAtlases();
        engine::ClipLibrary::add(engine::ClipLibrary::parse(
            R"({"name": "spin", "clips": [{"name": "turn", "frames": ["f1", "f2", "red"]}]})",
            "test"));
        const engine::Texture* b = engine::SpriteCollection::find("demo_b")->texture();
        const engine::Texture* a = engine::SpriteCollection::find("demo_a")->texture();
        ASSERT_FALSE(asked(a));
        engine::Texture::setDecodeAhead(true);
        c.ask();
        EXPECT_TRUE(asked(a));
        EXPECT_TRUE(asked(b));
        EXPECT_NE(a->surface(), nullptr);  // the worker's pixels, waited for
        engine::Texture::setDecodeAhead(false);
    }
}

TEST_F(SpriteTest, TintableReachesTheColour) {
    auto* s = make<Sprite>();
    engine::Tintable& t = *s;
    t.setTintColor({0.2f, 0.4f, 0.6f, 0.8f});
    EXPECT_EQ(s->color, (engine::Color{0.2f, 0.4f, 0.6f, 0.8f}));
    s->setAlpha(0.5f);
    EXPECT_EQ(t.tintColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
}

TEST_F(SpriteTest, SlicedGridKeepsBordersAndShrinksThemWhenTooSmall) {
    struct Case {
        Vec2 dims;
        float xs[4], ys[4];
    } cases[] = {
        // 4 px borders of a 16 px picture; pivot centred; 100 px per unit.
        {{100, 40}, {-0.5f, -0.46f, 0.46f, 0.5f}, {-0.2f, -0.16f, 0.16f, 0.2f}},
        {{16, 16}, {-0.08f, -0.04f, 0.04f, 0.08f}, {-0.08f, -0.04f, 0.04f, 0.08f}},
        // Narrower than both borders: they share the width.
        {{4, 40}, {-0.02f, 0.f, 0.f, 0.02f}, {-0.2f, -0.16f, 0.16f, 0.2f}},
        {{0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    auto* s = make<SlicedSprite>();
    ASSERT_TRUE(s->setSprite("demo_a", "panel"));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dims.x << "x" << c.dims.y);
        s->dimensions = c.dims;
        float xs[4], us[4], ys[4], vs[4];
        ASSERT_TRUE(s->grid(xs, us, ys, vs));
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(xs[i], c.xs[i], 1e-5) << i;
            EXPECT_NEAR(ys[i], c.ys[i], 1e-5) << i;
        }
        // Texture coordinates always cut the picture at its borders: 48, 52, 60, 64 of 64 px.
        EXPECT_FLOAT_EQ(us[0], 0.75f);
        EXPECT_FLOAT_EQ(us[1], 52.f / 64);
        EXPECT_FLOAT_EQ(us[2], 60.f / 64);
        EXPECT_FLOAT_EQ(us[3], 1.f);
        EXPECT_FLOAT_EQ(vs[0], 1.f);
        EXPECT_FLOAT_EQ(vs[1], 0.75f);
        EXPECT_FLOAT_EQ(vs[2], 0.25f);
        EXPECT_FLOAT_EQ(vs[3], 0.f);
    }
    s->dimensions = {100, 40};
    tk::Draw d = drawOne(*s);
    EXPECT_EQ(d.vertices.size(), 16u);
    EXPECT_EQ(d.indices.size(), 54u);
    EXPECT_NEAR(s->worldBounds().size().x, 1.f, 1e-5);
}

TEST_F(SpriteTest, SlicedSpriteWithoutPictureDrawsNothing) {
    auto* s = make<SlicedSprite>();
    LogCapture log;
    s->picture = "nothing-here";
    tk::RecordingContext ctx(*camera);
    s->draw(ctx);
    EXPECT_TRUE(ctx.draws.empty());
    EXPECT_TRUE(log.contains("nothing-here"));
}

}  // namespace
