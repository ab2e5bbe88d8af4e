#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/sorting_group.hpp"
#include "render_fixture.hpp"

using namespace engine;
using rt::px;

namespace {

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

struct OrderCase {
    const char* name;
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    bool aOnTop;  // A (red) is made first, B (green) second
};

const OrderCase kOrderCases[] = {
    {"same layer and order: later on top", "Default", 0, "Default", 0, false},
    {"later layer wins over creation", "bg1", 0, "Default", 0, true},
    {"layer list order, not name order", "notification", 0, "all", 0, true},
    {"m5 above m0", "m0", 50, "m5", -50, false},
    {"higher order wins", "m3", 5, "m3", 1, true},
    {"negative order below zero", "m3", -1, "m3", 0, false},
};

class DrawOrderTest : public rt::RenderFixture {};

TEST_F(DrawOrderTest, LayerOrderCreationTable) {
    for (const OrderCase& c : kOrderCases) {
        SCOPED_TRACE(c.name);
        auto* a = quad("a", kRed);
        auto* b = quad("b", kGreen, 2, 2);
        a->sortingLayerName = c.layerA;
        a->sortingOrder = c.orderA;
        b->sortingLayerName = c.layerB;
        b->sortingOrder = c.orderB;
        EXPECT_TRUE(rt::near(renderAt(17, 17), c.aOnTop ? px(255, 0, 0) : px(0, 255, 0)));
        // Outside the overlap each shows itself.
        EXPECT_TRUE(rt::near(rs->readPixel(13, 13), px(255, 0, 0)));
        EXPECT_TRUE(rt::near(rs->readPixel(21, 21), px(0, 255, 0)));
        destroy(&a->gameObject());
        destroy(&b->gameObject());
        eng.tick();
    }
}

TEST_F(DrawOrderTest, UnknownLayerDrawsAsFirstLayerAndLogsOnce) {
    std::vector<std::string> lines;
    auto sub = subscribeLog([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    auto* a = quad("a", kRed);
    a->sortingLayerName = "sky";
    auto* b = quad("b", kGreen);
    b->sortingLayerName = "bg1";
    EXPECT_TRUE(rt::near(renderAt(16, 16), px(0, 255, 0)));
    renderAt(16, 16);
    int mentions = 0;
    for (auto& l : lines)
        mentions += l.find("'sky'") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

TEST_F(DrawOrderTest, SortingGroupSortsSubtreeAsOneUnit) {
    // Group at m0/0 holds a member with a huge order; an outsider at m0/5 still covers it.
    auto* root = GameObject::create("group");
    auto* g = root->addComponent<SortingGroup>();
    g->sortingLayerName = "m0";
    auto* inner = quad("inner", kRed, 0, 0, 8, root);
    inner->sortingLayerName = "notification";
    inner->sortingOrder = 1000;
    auto* outsider = quad("outsider", kBlue, 2, 2);
    outsider->sortingLayerName = "m0";
    outsider->sortingOrder = 5;
    EXPECT_TRUE(rt::near(renderAt(17, 17), px(0, 0, 255)));

    // Raising the group (not the member) brings the whole subtree up.
    g->sortingOrder = 6;
    EXPECT_TRUE(rt::near(renderAt(17, 17), px(255, 0, 0)));

    // Inside the group, members sort by their own layer and order, whatever the creation order.
    auto* member2 = quad("member2", kGreen, -2, -2, 8, root);
    member2->sortingLayerName = "Default";
    member2->sortingOrder = 0;
    EXPECT_TRUE(rt::near(renderAt(15, 15), px(255, 0, 0)));
    member2->sortingLayerName = "notification";
    member2->sortingOrder = 1001;
    EXPECT_TRUE(rt::near(renderAt(15, 15), px(0, 255, 0)));

    // A disabled group no longer groups.
    g->enabled = false;
    EXPECT_TRUE(rt::near(renderAt(19, 19), px(255, 0, 0)));  // notification beats m0
    EXPECT_TRUE(rt::near(rs->readPixel(15, 15), px(0, 255, 0)));
}

TEST_F(DrawOrderTest, NestedGroupSortsInsideItsParentGroup) {
    auto* outer = GameObject::create("outer");
    outer->addComponent<SortingGroup>()->sortingOrder = 10;
    auto* nestedGo = GameObject::create("nested");
    nestedGo->transform().setParent(&outer->transform(), false);
    auto* nested = nestedGo->addComponent<SortingGroup>();
    nested->sortingOrder = 1;
    auto* deep = quad("deep", kRed, 0, 0, 8, nestedGo);
    deep->sortingOrder = -100;
    auto* sibling = quad("sibling", kGreen, 0, 0, 8, outer);
    sibling->sortingOrder = 0;
    // nested (order 1) sorts above sibling (order 0) inside outer.
    EXPECT_TRUE(rt::near(renderAt(16, 16), px(255, 0, 0)));
    nested->sortingOrder = -1;
    EXPECT_TRUE(rt::near(renderAt(16, 16), px(0, 255, 0)));
}

TEST_F(DrawOrderTest, CullingMaskAndInterfaceCameraOnTop) {
    constexpr int kUi = 5;
    cam->cullingMask = ~(1u << kUi);
    auto* world = quad("world", kRed);
    world->sortingLayerName = "notification";
    auto* ui = quad("ui", kGreen, 4, 4, 8);
    ui->gameObject().setRenderLayer(kUi);
    EXPECT_TRUE(rt::near(renderAt(20, 20), px(0, 0, 0)));  // the main camera skips layer 5

    auto* uiCamGo = GameObject::create("GUIcamera");
    uiCamGo->transform().setPosition({0, 0, -10});
    auto* uiCam = uiCamGo->addComponent<Camera>();
    uiCam->orthographicSize = kH / 2.f;
    uiCam->depth = 1;
    uiCam->clearFlags = CameraClearFlags::DepthOnly;
    uiCam->cullingMask = 1u << kUi;
    EXPECT_TRUE(rt::near(renderAt(17, 17), px(0, 255, 0)));  // drawn later, over any world layer
    EXPECT_TRUE(rt::near(rs->readPixel(13, 13), px(255, 0, 0)));

    // A lower depth puts the interface camera first, so the main camera's clear wipes it.
    uiCam->depth = -1;
    EXPECT_TRUE(rt::near(renderAt(21, 21), px(0, 0, 0)));
}

TEST_F(DrawOrderTest, ViewportClipsAndClearsOnlyItsRectangle) {
    cam->viewport = {0.5f, 0, 0.5f, 1};
    cam->backgroundColor = kBlue;
    // The world centre is now the centre of the right half.
    quad("centre", kRed, 0, 0, 4);
    EXPECT_TRUE(rt::near(renderAt(24, 16), px(255, 0, 0)));
    EXPECT_TRUE(rt::near(rs->readPixel(20, 4), px(0, 0, 255)));
    EXPECT_TRUE(rt::near(rs->readPixel(4, 16), px(0, 0, 0)));
}

TEST_F(DrawOrderTest, InactiveAndDisabledRenderersDrawNothing) {
    auto* a = quad("a", kRed);
    a->enabled = false;
    auto* b = quad("b", kGreen);
    b->gameObject().setActive(false);
    EXPECT_TRUE(rt::near(renderAt(16, 16), px(0, 0, 0)));
    b->gameObject().setActive(true);
    EXPECT_TRUE(rt::near(renderAt(16, 16), px(0, 255, 0)));
}

}  // namespace
