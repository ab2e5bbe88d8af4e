/*
 * Checks how pictures and part animations get their layer, draw order and image. Order 0 takes the
 * next value from the layer's counter in g.sortingorders, while other orders are clamped and leave
 * that counter alone. The chosen layer and order are held by the object's zubmovieclip and reach
 * its sprite, so the tests look at both. The fixture resets the counters before each test, which
 * the expected orders rely on.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/toolkit/sprite.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "framework/zubanimation.hpp"
#include "framework/zubpicture.hpp"
#include "fw_fixture.hpp"

namespace {

using ZubPictures = fw::FrameworkTest;

// Needs an object that carries a zubmovieclip: the lookup result is used without a null check.
int orderof(engine::GameObject* o) {
    return zub::getzubmovieclip(o)->sortingorder;
}

TEST_F(ZubPictures, DepthCounterRules) {
    // Fresh layer: 1, 2, 3 and the counter ends at 4.
    for (int want : {1, 2, 3})
        EXPECT_EQ(orderof(zub::attachpic("dot", 0, 0, nullptr, "m2", 0)), want);
    EXPECT_EQ(g.sortingorders["m2"], 4);
    // Explicit orders are clamped and leave the counter alone.
    struct Case {
        int order, expected;
    };
    // Zero is left out on purpose, since it asks for the counter instead of naming an order.
    for (const Case& c :
         {Case{-5, g.orderinlayermin}, Case{1000000, g.orderinlayermax}, Case{77, 77}}) {
        SCOPED_TRACE(c.order);
        EXPECT_EQ(orderof(zub::attachpic("dot", 0, 0, nullptr, "m2", c.order)), c.expected);
        EXPECT_EQ(g.sortingorders["m2"], 4);
    }
    // At the maximum: that order, then the counter wraps to the minimum.
    g.sortingorders["m3"] = g.orderinlayermax;
    EXPECT_EQ(orderof(zub::attachpic("dot", 0, 0, nullptr, "m3", 0)), g.orderinlayermax);
    // The maximum itself is still handed out; the wrap affects the next picture, which may then
    // draw below older ones.
    EXPECT_EQ(g.sortingorders["m3"], g.orderinlayermin);
    // A part animation advances the counter by its depth.
    ASSERT_TRUE(zub::parseXMLzubanimation("trio"));
    // Set by hand after parsing, so the sum does not depend on the fixture: the counter goes from
    // 50 to 50 + 12 = 62, while the object itself keeps 50.
    g.zubanidepth["trio"] = 12;
    g.sortingorders["m4"] = 50;
    EXPECT_EQ(orderof(zub::attachani("trio", 0, 0, nullptr, "m4", 0, false)), 50);
    EXPECT_EQ(g.sortingorders["m4"], 62);
}

TEST_F(ZubPictures, UnknownLayerFallsBackToAll) {
    engine::GameObject* p = zub::attachpic("dot", 0, 0, nullptr, "sky", 0);
    EXPECT_TRUE(
        logged("Attachpic WARNING! Sorting layer 'sky' not found for 'dot'. Switching to 'all'."));
    EXPECT_EQ(zub::getzubmovieclip(p)->sortinglayer, "all");
    // Falling back must not create a counter for the unknown layer, or the table would gain names
    // that are not sorting layers.
    EXPECT_EQ(g.sortingorders.count("sky"), 0u);
    EXPECT_EQ(zub::attachpic("nopic", 0, 0, nullptr, "m1", 0), nullptr);
    EXPECT_TRUE(logged("ERROR! attachpic 'nopic' not found!"));
}

TEST_F(ZubPictures, PictureShowsFromItsFirstFrameWithPivot) {
    engine::GameObject* p = zub::attachpic("box", 1, 1, nullptr, "m1", 0, 0.2f, -0.1f);
    EXPECT_EQ(p->name(), "box");
    auto* sprite = p->transform().find("a")->gameObject().getComponent<engine::Sprite>();
    // The picture is not on the sprite yet when attachpic returns; code that needs the definition
    // has to wait for the first tick.
    EXPECT_EQ(sprite->definition(), nullptr);
    tick();
    ASSERT_NE(sprite->definition(), nullptr);
    EXPECT_EQ(sprite->definition()->name, "box");
    EXPECT_EQ(sprite->sortingLayerName, "m1");
    EXPECT_EQ(sprite->sortingOrder, 1);
    // The pivot moves the picture child the opposite way: pivot (0.2, -0.1) puts it at (-0.2,
    // 0.1), while the outer object keeps its place.
    EXPECT_NEAR(p->transform().find("a")->localPosition().x, -0.2f, 1e-6);
    EXPECT_NEAR(p->transform().find("a")->localPosition().y, 0.1f, 1e-6);
    zub::getzubmovieclip(p)->depth(40);
    // A later depth change reaches the sprite at once, without another tick.
    EXPECT_EQ(sprite->sortingOrder, 40);
}

TEST_F(ZubPictures, SetpicAndSetpicmulti) {
    engine::GameObject* o = engine::GameObject::create("s");
    auto* s = o->addComponent<engine::Sprite>();
    EXPECT_FALSE(zub::setpic(s, "nopic"));
    EXPECT_TRUE(logged("zub.setpic Error! 'nopic' not found!"));
    EXPECT_TRUE(zub::setpic(o, "dot"));
    // The cast selects the GameObject overload, which must answer false for null.
    EXPECT_FALSE(zub::setpic(static_cast<engine::GameObject*>(nullptr), "dot"));

    engine::GameObject* m = zub::make("multi", 0, 0, nullptr, "all", 0);
    // One name fills two children: solid gets "gem" and transparent gets "gem 1".
    EXPECT_TRUE(zub::setpicmulti(m, "gem"));
    EXPECT_EQ(m->transform()
                  .find("transparent")
                  ->gameObject()
                  .getComponent<engine::Sprite>()
                  ->definition()
                  ->name,
              "gem 1");
    engine::GameObject* half = zub::make("halfmulti", 0, 0, nullptr, "all", 0);
    // False does not mean that nothing changed: the solid picture is set all the same, and only
    // the transparent part is logged as failed.
    EXPECT_FALSE(zub::setpicmulti(half, "gem"));
    EXPECT_EQ(half->transform()
                  .find("solid")
                  ->gameObject()
                  .getComponent<engine::Sprite>()
                  ->definition()
                  ->name,
              "gem");
    EXPECT_TRUE(logged("SetPicMulti Error - Transparent : gem"));
    EXPECT_FALSE(logged("SetPicMulti Error - Solid : gem"));
}

TEST_F(ZubPictures, ClearSortingOrdersAndSortingGroup) {
    g.sortingorders["m1"] = 500;
    g.sortingorders["junk"] = 3;
    engine::GameObject* camgo = engine::GameObject::create("ToolkitCamera");
    camgo->addComponent<engine::Camera>();
    camgo->transform().setLocalPosition({0, 0, -10});
    g.camera = camgo->addComponent<engine::ToolkitCamera>();
    // The table is rebuilt, not just reset: "junk" disappears, one entry per sorting layer
    // remains, and m1 goes from 500 back to 1.
    zub::clearsortingorders();
    EXPECT_EQ(g.sortingorders.size(), g.sortinglayernames.size());
    EXPECT_EQ(g.sortingorders["m1"], 1);
    EXPECT_EQ(g.orderinlayermax, 899);

    engine::GameObject* p = zub::make("plain", 0, 0, nullptr, "all", 0);
    zub::sortinggroup(p, "over", 12);
    auto* group = p->getComponent<engine::SortingGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->sortingLayerName, "over");
    EXPECT_EQ(group->sortingOrder, 12);
    EXPECT_EQ(zub::getzubmovieclip(p)->sortinglayer, "over");
    // A second call must reuse the group already on the object, so the count stays at 1.
    zub::sortinggroup(p, "m0", 3);
    EXPECT_EQ(p->getComponents<engine::SortingGroup>().size(), 1u);
}

}  // namespace
