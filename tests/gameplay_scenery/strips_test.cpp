// The strips: the table of kinds, pictures walked in list order, the edge tests, the successor's
// place, one successor per life, the death check, the item rules and the mended faults.
#include "engine/core/random.hpp"
#include "engine/render/texture.hpp"
#include "tests/gameplay_scenery/scenery_fixture.hpp"

namespace scenerytest {
namespace {

using Strips = SceneryTest;

struct KindRow {
    const char* kind;
    const char* key;
    const StateRecord::StringList* pictures;
    bool sky;
};

// Every kind has its template: a strip of that kind, showing the first picture of its list, and
// tagged "sky" (screen-fixed, drawn by the backdrop camera at the sky scale) only for the
// backdrops of the void, space and drawing worlds.
TEST_F(Strips, EveryKindHasItsTemplate) {
    const KindRow rows[] = {
        {"bgslicestreet", "street", &g.bgslicestreet, false},
        {"bgslicefence", "fence", &g.bgslicefence, false},
        {"bgsliceparkpath", "parkpath", &g.bgsliceparkpath, false},
        {"bgsliceparkgrass1", "parkgrass1", &g.bgsliceparkgrass1, false},
        {"bgsliceparkgrass2", "parkgrass2", &g.bgsliceparkgrass2, false},
        {"bgsliceparktrees1", "parktrees1", &g.bgsliceparktrees1, false},
        {"bgsliceparktrees2", "parktrees2", &g.bgsliceparktrees2, false},
        {"bgslicedesertroad", "desertroad", &g.bgslicedesertroad, false},
        {"bgslicedesertland1", "desertland1", &g.bgslicedesertland1, false},
        {"bgslicedesertland2", "desertland2", &g.bgslicedesertland2, false},
        {"bgslicedeserthills", "deserthills", &g.bgslicedeserthills, false},
        {"bgslicewhitewall", "whitewall", &g.bgslicewhitewall, false},
        {"bgslicefair1", "fair1", &g.bgslicefair1, false},
        {"bgslicefair2", "fair2", &g.bgslicefair2, false},
        {"bgslicevoid", "void", &g.bgslicevoid, true},
        {"bgslicespace", "space", &g.bgslicespace, true},
        {"bgslicedrawing", "bgdrawing", &g.bgslicedrawing, true},
    };
    ASSERT_EQ(bgslice::kinds().size(), std::size(rows));
    camerax(-1000);  // nothing replicates
    for (const KindRow& r : rows) {
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(bgslice::keyof(r.kind), r.key);
        log.clear();
        engine::GameObject* o = make(r.key, 0, 0);
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        auto* s = o->getComponent<bgslice>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->kind, r.kind);
        EXPECT_EQ(o->compareTag("sky"), r.sky);
        EXPECT_EQ(o->renderLayer(), r.sky ? kSkyRenderLayer : 0);
        auto* sprite = o->getComponent<engine::SpriteBase>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->picture, r.pictures->front());
        EXPECT_FLOAT_EQ(sprite->scale.x, r.sky ? kSkyScale : 1.f);
        tick();
        EXPECT_EQ(s->prefabname, r.key);
        engine::destroy(o);
    }
}

// Consecutive strips of a chain walk their list in order and wrap: the fence shows four fences
// and a wall, then starts again.
TEST_F(Strips, ConsecutiveStripsWalkTheirListAndWrap) {
    engine::Transform* fences = layer();
    make("fence", 0, 0.42f, fences);
    view(-100, 40);
    tick(40);
    auto strips = pieces(fences);
    EXPECT_EQ(strips.size(), 8u);  // up to 44.73, the first beyond 40
    ASSERT_GE(strips.size(), 7u);
    const char* expected[] = {"fence", "fence", "fence", "fence", "wall", "fence", "fence"};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(picture(strips[i]), expected[i]);
    }
}

// The world edge test is strict: a strip whose origin is exactly at camxmax waits; the first
// frame camxmax passes it, the successor comes, at round(x + wid, 2) - 0.01 on the same line.
TEST_F(Strips, ReplicatesOnceTheViewPassesItsOrigin) {
    engine::Transform* street = layer();
    camerax(0);
    engine::GameObject* s = make("street", g.camxmax, -2.7f, street);
    tick(10);
    EXPECT_EQ(pieces(street).size(), 1u);
    g.camxmax += 0.001f;
    tick();
    auto strips = pieces(street);
    ASSERT_EQ(strips.size(), 2u);
    const double expected = zub::round(static_cast<double>(lx(s)) + 6.4, 2) - 0.01;
    EXPECT_NEAR(lx(strips[1]), expected, 1e-4);
    EXPECT_FLOAT_EQ(ly(strips[1]), -2.7f);
    EXPECT_TRUE(s->getComponent<bgslice>()->uda);
}

// A strip at local x 0 that is 10.004 wide puts its successor at 9.99 (10.00 less 0.01).
TEST_F(Strips, AWidthOf10004PutsTheSuccessorAt999) {
    engine::Transform* street = layer();
    camerax(0);
    engine::GameObject* s = make("street", 0, 0, street);
    s->getComponent<engine::SpriteBase>()->scale = {10.004f / 6.4f, 1, 1};
    tick(3);
    auto strips = pieces(street);
    ASSERT_GE(strips.size(), 2u);
    EXPECT_NEAR(s->getComponent<bgslice>()->wid, 10.004f, 1e-4);
    EXPECT_NEAR(lx(strips[1]), 9.99f, 1e-5);
}

// Switching a strip off and on again after it replicated never makes a second successor; one
// switched off before it replicated measures again and replicates once.
TEST_F(Strips, OneSuccessorPerLifeAcrossSwitches) {
    engine::Transform* a = layer("a");
    camerax(0);
    engine::GameObject* s = make("street", 0, 0, a);
    tick(3);
    ASSERT_EQ(pieces(a).size(), 2u);
    for (int i = 0; i < 3; ++i) {
        a->gameObject().setActive(false);
        tick();
        a->gameObject().setActive(true);
        tick(5);
    }
    // The successor (at 6.39) is in view too and has made its own; the first made no other.
    int madeAt639 = 0;
    for (engine::GameObject* p : pieces(a))
        if (std::fabs(lx(p) - 6.39f) < 1e-3f) ++madeAt639;
    EXPECT_EQ(madeAt639, 1);
    EXPECT_TRUE(s->getComponent<bgslice>()->uda);

    engine::Transform* b = layer("b");
    camerax(-1000);
    engine::GameObject* waiting = make("street", 0, 0, b);
    tick(3);
    b->gameObject().setActive(false);
    tick();
    b->gameObject().setActive(true);
    camerax(0);
    tick(10);
    EXPECT_TRUE(waiting->getComponent<bgslice>()->uda);
    int next = 0;
    for (engine::GameObject* p : pieces(b))
        if (std::fabs(lx(p) - 6.39f) < 1e-3f) ++next;
    EXPECT_EQ(next, 1);
}

// Behind the view a strip dies at the first half-second check with wx + wid + 1 < camxmin - 1;
// while the game is paused (time scale 0) the checks wait.
TEST_F(Strips, DiesBehindTheViewAtTheHalfSecondCheck) {
    engine::Transform* street = layer();
    camerax(0);
    engine::Ref<engine::GameObject> s = make("street", 0, 0, street);
    tick(3);
    ASSERT_TRUE(s->getComponent<bgslice>()->uda);
    camerax(6.4f + 2.f);  // wx + wid + 1 == camxmin - 1: not yet
    tick(60);
    EXPECT_TRUE(alive(s));
    camerax(6.4f + 2.01f);
    pause(true);
    tick(120);
    EXPECT_TRUE(alive(s));
    pause(false);
    tick(31);
    EXPECT_FALSE(alive(s));
}

// Sky strips compare with the screen edges: the successor once the origin is left of the half
// screen width, death once the right edge is left of minus that; the camera plays no part.
TEST_F(Strips, SkyStripsUseTheScreenEdges) {
    engine::Transform* sky = layer();
    camerax(5000);
    engine::Ref<engine::GameObject> s = make("void", g.hscreenwid, 0, sky);
    tick(10);
    EXPECT_EQ(pieces(sky).size(), 1u);
    s->transform().setLocalPosition({g.hscreenwid - 0.001f, 0, 0});
    tick();
    ASSERT_EQ(pieces(sky).size(), 2u);
    const float w = s->getComponent<bgslice>()->wid;
    EXPECT_NEAR(w, 6.4f * kSkyScale, 1e-4);
    // Drift the layer left until the first strip's right edge passes -2.84.
    sky->setLocalPosition({-(g.hscreenwid - 0.001f) - w - g.hscreenwid + 0.01f, 0, 0});
    tick(31);
    EXPECT_TRUE(alive(s));
    sky->setLocalPosition({sky->localPosition().x - 0.02f, 0, 0});
    tick(31);
    EXPECT_FALSE(alive(s));
}

// The item rules. Park grass and the second desert land lose their item on random(100) <= 50,
// otherwise it shows the next picture of its bag; the first desert land keeps its item, as
// "speedsign", only on the strip that showed the third picture (index now 3).
TEST_F(Strips, ItemRules) {
    camerax(-1000);
    struct Row {
        const char* key;
        const StateRecord::StringList* items;
    };
    for (const Row& r : {Row{"parkgrass1", &g.parkgrass1item},
                         Row{"desertland2", &g.bgslicedesertland2item}}) {
        SCOPED_TRACE(r.key);
        int kept = 0, gone = 0;
        std::vector<engine::GameObject*> made;
        for (int i = 0; i < 40; ++i)
            made.push_back(make(r.key, 0, 0));
        tick();
        for (engine::GameObject* o : made) {
            engine::Transform* item = o->transform().find("item");
            if (!item) {
                ++gone;
                continue;
            }
            ++kept;
            const std::string pic = picture(&item->gameObject());
            EXPECT_NE(std::find(r.items->begin(), r.items->end(), pic), r.items->end()) << pic;
        }
        EXPECT_GT(kept, 8);
        EXPECT_GT(gone, 8);
        for (engine::GameObject* o : made)
            engine::destroy(o);
    }
    int signs = 0, thirds = 0;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* o = make("desertland1", 0, 0);
        tick();
        if (picture(o) == "desertland1_03") ++thirds;
        engine::Transform* item = o->transform().find("item");
        if (item) {
            ++signs;
            EXPECT_EQ(picture(o), "desertland1_03");
            EXPECT_EQ(picture(&item->gameObject()), "speedsign");
        }
        engine::destroy(o);
    }
    EXPECT_EQ(thirds, 50);
    EXPECT_GT(signs, 0);
    EXPECT_LT(signs, thirds / 2);  // about one in five
}

// Only a template with an item draws a random number for it, and the speed sign draws only on
// the strip that showed the third picture.
TEST_F(Strips, NoItemNoRandomDraw) {
    camerax(-1000);
    fakeTemplate("grassonly", R"({"name": "grassonly", "components": [
        {"type": "bgslice", "kind": "bgsliceparkgrass1"},
        {"type": "Sprite", "picture": "parkgrass1_01"}]})");
    auto nextdraw = [] {
        engine::Random copy = zub::sysrandom();
        return copy.below(1000000);
    };
    const int before = nextdraw();
    make("grassonly", 0, 0);
    tick();
    EXPECT_EQ(nextdraw(), before);
    g.bgslicedesertland1index = 0;  // shows the first picture: no draw
    make("desertland1", 0, 0);
    tick();
    EXPECT_EQ(nextdraw(), before);
    g.bgslicedesertland1index = 2;  // the third: one draw
    make("desertland1", 0, 0);
    tick();
    EXPECT_NE(nextdraw(), before);
}

// Mended: a strip of (almost) no width, here one without a picture, would make its successor on
// top of itself every two frames while the camera stands still. It refuses, traced, and still
// dies behind the view.
TEST_F(Strips, ATooNarrowStripRefusesToReplicate) {
    fakeTemplate("bare", R"({"name": "bare", "components": [
        {"type": "bgslice", "kind": "bgslicestreet"}]})");
    fakeTemplate("sliver", R"({"name": "sliver", "components": [
        {"type": "bgslice", "kind": "bgslicestreet"},
        {"type": "Sprite", "picture": "street1", "scale": [0.01, 1, 1]}]})");
    for (const char* key : {"bare", "sliver"}) {
        SCOPED_TRACE(key);
        engine::Transform* l = layer();
        camerax(0);
        log.clear();
        engine::Ref<engine::GameObject> s = make(key, 2, 0, l);
        tick(60);
        EXPECT_EQ(pieces(l).size(), 1u);
        EXPECT_EQ(traces("too narrow to replicate"), 1);
        EXPECT_FALSE(s->getComponent<bgslice>()->uda);
        camerax(10);
        tick(31);
        EXPECT_FALSE(alive(s));
    }
}

// Mended: an empty picture list keeps the template's picture and the index (no division by a
// count of 0); the chain goes on. An index written out of range is walked from a valid one.
TEST_F(Strips, AnEmptyPictureListKeepsThePicture) {
    g.bgslicestreet.clear();
    engine::Transform* l = layer();
    camerax(0);
    log.clear();
    engine::GameObject* s = make("street", 0, 0, l);
    tick(3);
    EXPECT_EQ(picture(s), "street1");
    EXPECT_EQ(g.bgslicestreetindex, 0);
    EXPECT_GE(traces("picture list of bgslicestreet is empty"), 1);
    EXPECT_GE(pieces(l).size(), 2u);

    g.bgslicefenceindex = 12;
    engine::GameObject* f = make("fence", 0, 0);
    tick();
    EXPECT_EQ(picture(f), g.bgslicefence[12 % g.bgslicefence.size()]);
    EXPECT_EQ(g.bgslicefenceindex, 3);
}

// A slice asks for the picture of the slice that follows it: space's two backdrops lie on two
// pages, and the second would show without its pixels in a window.
TEST_F(Strips, ASliceAsksForThePictureOfTheNextOne) {
    ASSERT_EQ(g.bgslicespace.size(), 2u);
    g.bgslicespaceindex = 0;
    auto pageof = [](const std::string& picture) -> const engine::Texture* {
        const auto atlas = g.allatlas.find(g.zubpic[picture]);
        return atlas == g.allatlas.end() ? nullptr : atlas->second->texture();
    };
    const engine::Texture* next = pageof(g.bgslicespace[1]);
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, pageof(g.bgslicespace[0]));  // the case that shows: another page
    ASSERT_FALSE(next->decoding() || next->decoded());
    camerax(-1000);  // nothing replicates
    engine::Texture::setDecodeAhead(true);
    make("space", 0, 0);
    tick();
    const bool asked = next->decoding() || next->decoded();
    EXPECT_NE(next->surface(), nullptr);  // the worker's pixels, waited for
    engine::Texture::setDecodeAhead(false);
    EXPECT_TRUE(asked);
}

}  // namespace
}  // namespace scenerytest
