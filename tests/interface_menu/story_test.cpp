#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/bounds.hpp"
#include "engine/toolkit/sprite_collection.hpp"
#include "gameplay/story/storypeople.hpp"
#include "gameplay/story/storyrow.hpp"
#include "menu_fixture.hpp"
#include "state/story_lists.hpp"

namespace {

using menutest::MenuTest;

// The story street on its own: a "background" zoomed in, a row holder, and the first pieces as
// the scene places them. The pieces' templates come from the built resources.
class Story : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        g.hscreenwid = 2.84f;
        bg = engine::GameObject::create("background");
        bg->transform().setLocalScale({1.25f, 1.25f, 1.f});
        row = engine::GameObject::create("row");
        row->transform().setParent(&bg->transform(), false);
    }
    template <class T>
    T* first(const std::string& key, float x) {
        engine::GameObject* o = zub::make(key, x, 0, &row->transform(), "all", 0);
        return o ? o->getComponent<T>() : nullptr;
    }
    int count(const std::string& key) { return live(key) + live(key + "(Clone)"); }
    void zoomDone() { bg->transform().setLocalScale({1.f, 1.f, 1.f}); }

    engine::GameObject* bg = nullptr;
    engine::GameObject* row = nullptr;
};

TEST_F(Story, NothingReplicatesDuringTheIntroZoomAndTheRowGrowsLeftAfterIt) {
    storystreet* s = first<storystreet>("storystreet", 0.f);
    ASSERT_NE(s, nullptr);
    tick(30);
    EXPECT_FALSE(s->uda);
    EXPECT_EQ(count("storystreet"), 1);
    zoomDone();
    tick(3);
    EXPECT_TRUE(s->uda);
    // Each piece makes one successor 14.2 to its left until one lies past the left edge.
    tick(3);
    const auto all = zub::findallgameobjectswithname("storystreet(Clone)");
    EXPECT_EQ(all.size(), 2u);  // at 0, -14.2 (past the edge: it makes no more)
    float left = 0;
    for (auto* o : all) left = std::min(left, o->transform().localPosition().x);
    EXPECT_NEAR(left, -14.2f, 1e-4f);
    // Moved off the right edge, a piece dies at its next 0.3-s check.
    // The last piece, now on screen, makes the next one on its left first.
    row->transform().setLocalPosition({20.f, 0.f, 0.f});
    tick(20);
    EXPECT_EQ(count("storystreet"), 1);
    EXPECT_LT(zub::find("storystreet(Clone)")->transform().position().x, -2.84f);
}

TEST_F(Story, WithoutABackgroundThePiecesDoNotWait) {
    zub::kill(bg);
    tick();
    engine::GameObject* r = engine::GameObject::create("row2");
    engine::GameObject* o = zub::make("storyfence", 0, 0, &r->transform(), "all", 0);
    tick(3);
    EXPECT_TRUE(o->getComponent<storyfence>()->uda);
}

TEST_F(Story, HousesFollowTheListThenTheBag) {
    g.storyhouses = {"house3", "house1"};
    zoomDone();
    first<storyhouse>("storyhouse", 0.f);
    tick(10);
    EXPECT_TRUE(g.storyhouses.empty());
    // The first took house3, the second house1; the third is from the bag of g.housetype.
    const auto all = zub::findallgameobjectswithname("storyhouse(Clone)");
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(storyhouse::nexthouse().empty(), g.housetype.empty());
}

TEST_F(Story, TheCrowdEndsAtItsLeftLimitAndThePeopleListStaysSmall) {
    storypeople::resetmade();
    for (const std::string& kind : storyLists::storypeopletype()) zub::parseXMLzubanimation(kind);
    g.storypeopletypefirst = storyLists::storypeopletypefirst();
    g.storypeopletype = storyLists::storypeopletype();
    zoomDone();
    // The screen edge follows the crowd, so it only ends at its limit.
    g.hscreenwid = 1000.f;
    first<storypeople>("storypeople", 0.f);
    tick(900);
    const auto all = zub::findallgameobjectswithname("storypeople(Clone)");
    ASSERT_GT(all.size(), 10u);
    float left = 0;
    for (auto* o : all) left = std::min(left, o->transform().localPosition().x);
    EXPECT_LE(left, storypeople::kLeftEnd + 2.f);
    EXPECT_GT(left, storypeople::kLeftEnd - 2.f);
    EXPECT_TRUE(g.storypeopletypefirst.empty());
    // Gone off the right edge, they die and leave the list.
    g.hscreenwid = 2.84f;
    row->transform().setLocalPosition({400.f, 0.f, 0.f});
    tick(30);
    EXPECT_EQ(live("storypeople(Clone)"), 0);
    const long made = storypeople::made();
    first<storypeople>("storypeople", 0.f);
    tick(2);
    EXPECT_LE(g.stp.size(), 2u);
    EXPECT_EQ(storypeople::made(), made + 1);
}

TEST_F(Story, AnEmptyKindMakesNothing) {
    g.storypeopletypefirst.clear();
    g.storypeopletype.clear();
    zoomDone();
    first<storypeople>("storypeople", 0.f);
    tick(5);
    EXPECT_EQ(live("storypeople(Clone)"), 0);
}

// The story screen as it opens, with every picture of the game.
class StoryScene : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        for (auto& c : engine::SpriteCollection::loadAll("atlas"))
            for (auto& d : c->definitions())
                g.zubpic.emplace(d.name, c->name());
    }
};

TEST_F(StoryScene, TheRoadSpansTheViewAndTheFenceReachesItsLeftEdgeThroughTheIntroZoom) {
    constexpr float kHalfView = 2.84f;
    open("storyscreen");
    engine::GameObject* bg = zub::find("background");
    engine::GameObject* streets = zub::find("background/rows/streets");
    engine::GameObject* fences = zub::find("background/rows/fences");
    ASSERT_TRUE(bg && streets && fences);
    int frames = 0;
    for (; bg->transform().localScale().x > 1.f && frames < 200; ++frames) {
        SCOPED_TRACE(frames);
        const engine::Bounds road = engine::rendererBounds(*streets);
        EXPECT_LE(road.min().x, -kHalfView);
        EXPECT_GE(road.max().x, kHalfView);
        EXPECT_LE(engine::rendererBounds(*fences).min().x, -kHalfView);
        tick();
    }
    EXPECT_GT(frames, 60);  // the zoom was watched, not skipped
    EXPECT_LT(frames, 200);
}

}  // namespace
