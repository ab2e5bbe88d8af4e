// Houses, trees and clouds: the house order, the tree rows and their baselines, the clouds'
// places and their pause, and the mended faults (a short house list, no runner up high).
#include <algorithm>
#include <set>

#include "engine/render/texture.hpp"
#include "gameplay/scenery/cloud.hpp"
#include "gameplay/scenery/house.hpp"
#include "gameplay/scenery/simplecloud.hpp"
#include "gameplay/scenery/tree1.hpp"
#include "gameplay/scenery/tree2.hpp"
#include "state/rules/commonclass.hpp"
#include "tests/gameplay_scenery/scenery_fixture.hpp"

namespace scenerytest {
namespace {

using Pieces = SceneryTest;

std::string solidof(engine::GameObject* h) {
    engine::Transform* t = h->transform().find("solid");
    auto* s = t ? t->gameObject().getComponent<engine::SpriteBase>() : nullptr;
    return s ? s->picture : "";
}
std::string windowsof(engine::GameObject* h) {
    engine::Transform* t = h->transform().find("transparent");
    auto* s = t ? t->gameObject().getComponent<engine::SpriteBase>() : nullptr;
    return s ? s->picture : "";
}

// The first seven houses of a run show the house types in list order, each with its window
// layer; the next ten are the bag's cycle, every type once. Each house follows the last by 1 to
// 2 units on the same line.
TEST_F(Pieces, HousesComeInListOrderThenFromTheBag) {
    g.housecount = 0;
    engine::Transform* row = layer();
    make("house", 0, 0.45f, row);
    auto houses = grow(row, 90);
    ASSERT_GE(houses.size(), 17u);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(solidof(houses[i]), g.housetype[i]);
        EXPECT_EQ(windowsof(houses[i]), g.housetype[i] + " 1");
    }
    std::set<std::string> cycle;
    for (int i = 7; i < 17; ++i)
        cycle.insert(solidof(houses[i]));
    EXPECT_EQ(cycle.size(), g.housetype.size());
    for (size_t i = 1; i < houses.size(); ++i) {
        SCOPED_TRACE(i);
        const float w = houses[i - 1]->getComponent<house>()->wid;
        const float gap = lx(houses[i]) - lx(houses[i - 1]) - w;
        EXPECT_GE(gap, 1.f - 1e-4f);
        EXPECT_LE(gap, 2.f + 1e-4f);
        EXPECT_FLOAT_EQ(ly(houses[i]), 0.45f);
    }
}

// Opening the run asks for the pages of its first seconds, so that they go up with the scene:
// the first five houses' (and their windows'), with the background's; not the sixth house's.
TEST_F(Pieces, OpeningTheRunAsksForThePagesOfItsFirstHouses) {
    auto pageof = [](const std::string& picture) -> const engine::Texture* {
        const auto atlas = g.allatlas.find(g.zubpic[picture]);
        return atlas == g.allatlas.end() ? nullptr : atlas->second->texture();
    };
    auto asked = [](const engine::Texture* t) { return t->decoding() || t->decoded(); };
    g.chosenbackground = 0;  // the street
    std::set<const engine::Texture*> first;
    for (size_t i = 0; i < 5; ++i)
        for (const std::string& p : {g.housetype[i], g.housetype[i] + " 1"})
            first.insert(pageof(p));
    first.insert(pageof(g.cloudtype.front()));  // the background's clouds
    ASSERT_FALSE(first.count(nullptr));
    const engine::Texture* sixth = pageof(g.housetype[5]);
    ASSERT_NE(sixth, nullptr);
    ASSERT_FALSE(first.count(sixth));  // the case that shows: a page of its own
    for (const engine::Texture* t : first)
        ASSERT_FALSE(asked(t));
    engine::Texture::setDecodeAhead(true);
    commonclass::warmscene("titlescreen");
    const bool none = std::none_of(first.begin(), first.end(), asked);
    commonclass::warmscene("start");
    const bool all = std::all_of(first.begin(), first.end(), asked);
    const bool sixthAsked = asked(sixth);
    engine::Texture::waitForDecodes(5000);
    engine::Texture::setDecodeAhead(false);
    EXPECT_TRUE(none);
    EXPECT_TRUE(all);
    EXPECT_FALSE(sixthAsked);
}

// Showing the street again never makes a house choose again (so no type is skipped).
TEST_F(Pieces, AHouseChoosesOncePerLife) {
    g.housecount = 0;
    engine::Transform* row = layer();
    engine::GameObject* h = make("house", 0, 0.45f, row);
    view(-1000, -1000);
    tick(2);
    row->gameObject().setActive(false);
    row->gameObject().setActive(true);
    tick(2);
    EXPECT_EQ(g.housecount, 1);
    EXPECT_EQ(solidof(h), g.housetype[0]);
}

// Mended: a house list shorter than seven gives the later "in order" houses from the bag
// (never an index past the end); an empty list keeps the template's pictures.
TEST_F(Pieces, AShortHouseListIsGuarded) {
    g.housetype = {"house3", "house5"};
    g.housecount = 0;
    log.clear();
    std::vector<std::string> shown;
    for (int i = 0; i < 6; ++i)
        shown.push_back(house::nexthousetype());
    EXPECT_EQ(shown[0], "house3");
    EXPECT_EQ(shown[1], "house5");
    for (const std::string& s : shown)
        EXPECT_TRUE(s == "house3" || s == "house5") << s;
    EXPECT_EQ(traces("taken from the bag"), 4);
    EXPECT_EQ(g.housecount, 6);

    g.housetype.clear();
    view(-1000, -1000);
    engine::GameObject* h = make("house", 0, 0);
    tick(2);
    EXPECT_EQ(solidof(h), "house0");
    EXPECT_EQ(g.housecount, 7);
}

struct TreeRow {
    const char* key;
    int bgnow;
    float scale;     // the sprite's own scale
    float maxdrop;   // how far below the baseline a tree may be
    const StateRecord::StringList* pictures;
};

// Every tree of a row stays between the row's baseline and the largest drop however long the
// row grows (each successor starts from the baseline); in the fair the trees are smaller and
// from the fair list. tree2 outside the fair never drops.
TEST_F(Pieces, TreesStayAroundTheRowsBaseline) {
    const TreeRow rows[] = {
        {"tree1", 4, 0.5f, 1.f, &g.fairtreetype},
        {"tree2", 4, 0.3f, 0.1f, &g.fairtreetype},
        {"tree1", 1, 1.f, 1.6f, &g.treetype},
        {"tree2", 1, 0.75f, 0.f, &g.treetype},
    };
    for (const TreeRow& r : rows) {
        SCOPED_TRACE(std::string(r.key) + " in " + std::to_string(r.bgnow));
        g.bgnow = r.bgnow;
        engine::Transform* row = layer();
        const float baseline = 1.2f;
        make(r.key, 0, baseline, row);
        auto trees = grow(row, 80, 400);
        ASSERT_GE(trees.size(), 20u);
        float lowest = baseline, highest = -100;
        bool dropped = false;
        for (engine::GameObject* t : trees) {
            lowest = std::min(lowest, ly(t));
            highest = std::max(highest, ly(t));
            dropped = dropped || ly(t) < baseline - 1e-4f;
            auto* s = t->getComponent<engine::SpriteBase>();
            EXPECT_FLOAT_EQ(s->scale.x, r.scale);
            EXPECT_NE(std::find(r.pictures->begin(), r.pictures->end(), s->picture),
                      r.pictures->end());
        }
        EXPECT_GE(lowest, baseline - r.maxdrop - 1e-4f);
        EXPECT_LE(highest, baseline + 1e-4f);
        EXPECT_EQ(dropped, r.maxdrop > 0);
        for (size_t i = 1; i < trees.size(); ++i)
            EXPECT_GT(lx(trees[i]), lx(trees[i - 1]));
        engine::destroy(&row->gameObject());
        tick();
    }
}

// While the game is paused clouds do not look for the camera, and strips still do; the death
// checks of both wait for the game to run again.
TEST_F(Pieces, PausedCloudsWait) {
    engine::Transform* sky = layer("sky");
    engine::Transform* ground = layer("ground");
    view(-1000, -1000);
    engine::Ref<engine::GameObject> c = make("cloud", 0, 0, sky);
    engine::Ref<engine::GameObject> s = make("street", 0, 0, ground);
    tick(3);
    pause(true);
    view(-1000, 10);
    tick(60);
    EXPECT_EQ(pieces(sky).size(), 1u);
    EXPECT_GE(pieces(ground).size(), 2u);
    view(100, 200);  // the strip that replicated is behind the view now
    tick(60);
    EXPECT_TRUE(alive(s));
    view(-1000, 10);
    pause(false);
    tick();
    EXPECT_EQ(pieces(sky).size(), 2u);
    const float next = lx(pieces(sky)[1]);
    EXPECT_GE(next, lx(c.get()) + 1 - 1e-4f);
    EXPECT_LE(next, lx(c.get()) + 3 + 1e-4f);
    view(100, -1000);  // both behind the view, nothing more to make
    tick(31);
    EXPECT_FALSE(alive(s));
    EXPECT_FALSE(alive(c));
}

// A cloud places itself: 3 to 5 up, plus up to 1.5 / zoom when zoomed out; above the runner on
// a duck chain. Mended: up high without a runner it takes the usual place. A mirrored cloud is
// moved right by its width, so its picture covers the same stretch.
TEST_F(Pieces, CloudsPlaceThemselves) {
    view(-1000, -1000);
    struct Case {
        float zoom;
        bool uphigh, runner;
        float lo, hi;
    };
    engine::GameObject* runnerobject = engine::GameObject::create("runner");
    auto* p = runnerobject->addComponent<player>();
    p->setEnabled(false);
    p->transform().setLocalPosition({0, 10, 0});
    for (const Case& k : {Case{1, false, false, 3, 5}, Case{0.4f, false, false, 3, 8.75f},
                          Case{1, true, true, 13, 15}, Case{1, true, false, 3, 5}}) {
        SCOPED_TRACE(std::to_string(k.zoom) + (k.uphigh ? " up high" : "") +
                     (k.runner ? " with a runner" : ""));
        runcam->zoom = k.zoom;
        g.uphigh = k.uphigh;
        g.p = k.runner ? p : nullptr;
        int mirrored = 0;
        for (int i = 0; i < 30; ++i) {
            engine::GameObject* c = make("cloud", 5, 0);
            tick(2);
            EXPECT_GE(zub::wy(c), k.lo - 1e-4f);
            EXPECT_LE(zub::wy(c), k.hi + 1e-4f);
            const engine::Bounds b = zub::getbounds(&c->transform());
            const float left = zub::wx(c) + b.min().x;
            EXPECT_NEAR(left, 5.f, 1e-3f);
            if (c->getComponent<cloud>()->flipX() < 0) ++mirrored;
            engine::destroy(c);
        }
        EXPECT_GT(mirrored, 5);
        EXPECT_LT(mirrored, 25);
    }
}

// A simple cloud works in local x: near the right edge, the next comes 4 to 6 beyond it, and
// places itself anywhere from -1 to 7 up.
TEST_F(Pieces, SimpleCloudsComeJustBeyondTheView) {
    engine::Transform* row = layer();
    view(-1000, 20);
    make("simplecloud", 0, 0, row);
    tick(3);
    auto clouds = pieces(row);
    ASSERT_EQ(clouds.size(), 2u);
    EXPECT_GE(lx(clouds[1]), 24 - 1e-4f);
    EXPECT_LE(lx(clouds[1]), 26 + 1e-4f);
    for (int i = 0; i < 40; ++i) {
        g.camxmax += 1;
        tick(3);
    }
    for (engine::GameObject* c : pieces(row)) {
        EXPECT_GE(ly(c), -1 - 1e-4f);
        EXPECT_LE(ly(c), 7 + 1e-4f);
    }
}

}  // namespace
}  // namespace scenerytest
