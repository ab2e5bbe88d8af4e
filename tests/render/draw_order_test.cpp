/*
 * Checks what ends up on top of what by drawing overlapping quads into a small target and reading
 * single pixels back. Renderers sort by layer, then order, then creation; a sorting group makes
 * its subtree sort as one unit, and cameras draw in order of depth. Several tests draw a frame,
 * change one thing and draw again, so a sort order kept from the earlier frame would show up as a
 * wrong pixel. Two small renderers count or log their draw calls where pixels can't tell.
 * Destroyed objects are followed by a tick before the next case draws.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/sorting_group.hpp"
#include "render_fixture.hpp"

namespace {

// A quad that counts its draws and, when told, draws alike for every camera.
class CountingQuad : public engine::Renderer {
    ENGINE_TYPE(CountingQuad, engine::Renderer)

    bool alike = true;
    // Adds up over cameras and frames and is not reset, so a test that reads it draws a single
    // frame.
    int draws = 0;

    void draw(engine::RenderContext& ctx) override {
        ++draws;
        // The corners are world positions built from the object's position alone, without rotation
        // or scale. Nothing here depends on the camera, so one draw can serve several.
        const engine::Vec2 p = engine::Vec2(transform().position());
        const engine::Color c{1, 1, 0, 1};
        const engine::RenderVertex v[4] = {{p + engine::Vec2(-2, -2), c, {0, 1}},
                                           {p + engine::Vec2(2, -2), c, {1, 1}},
                                           {p + engine::Vec2(2, 2), c, {1, 0}},
                                           {p + engine::Vec2(-2, 2), c, {0, 0}}};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        ctx.drawTriangles(nullptr, v, 4, idx, 6, engine::BlendMode::Alpha);
    }
    // The test sets this answer through `alike`, so one class covers both the shared draw and the
    // draw per camera.
    bool drawsAlikeForEveryCamera() const override { return alike; }
};

// A renderer that writes its number to a log when a camera draws it.
class OrderProbe : public engine::Renderer {
    ENGINE_TYPE(OrderProbe, engine::Renderer)

    int number = 0;
    // Not owned and shared by all probes of a test, so its entries show the order of their draw
    // calls. With null nothing is recorded.
    std::vector<int>* log = nullptr;

    void draw(engine::RenderContext&) override {
        if (log) log->push_back(number);
    }
    // Asks for a draw call per camera. With the one camera of the order test, each visible probe
    // logs its number once a frame.
    bool drawsAlikeForEveryCamera() const override { return false; }
};

}  // namespace

ENGINE_DEFINE_TYPE(CountingQuad, "CountingQuad") {}
ENGINE_DEFINE_TYPE(OrderProbe, "OrderProbe") {}

using namespace engine;
using rt::px;

namespace {

// Pure channels, so one pixel tells which quad covers it.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// Layers and orders for two overlapping quads, and which of them must win.
struct OrderCase {
    const char* name;
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    bool aOnTop;  // A (red) is made first, B (green) second
};

// The layer is compared before the order: A on m0 with order 50 still lies under B on m5 with
// order -50. Creation decides only when both are equal, as in the first row.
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
        // Quads are 8 units wide, at one pixel per unit with the world origin at pixel 16. A
        // covers pixels 12 to 20 and B, moved by 2, covers 14 to 22. Pixel 17 is thus in both, 13
        // in A alone and 21 in B alone.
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
        // Without the tick, quads of this row could still be there when the next one draws.
        eng.tick();
    }
}

TEST_F(DrawOrderTest, UnknownLayerDrawsAsFirstLayerAndLogsOnce) {
    std::vector<std::string> lines;
    // Declared after `lines`, so it is destroyed before the vector its callback writes to.
    auto sub = subscribeLog([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    auto* a = quad("a", kRed);
    a->sortingLayerName = "sky";
    auto* b = quad("b", kGreen);
    b->sortingLayerName = "bg1";
    // Had the unknown layer sorted last, red would cover bg1 here.
    EXPECT_TRUE(rt::near(renderAt(16, 16), px(0, 255, 0)));
    // A second frame with the same unknown layer must not log it again.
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
    // Against the outsider this layer and order don't count; they matter only among the group's
    // own members.
    inner->sortingLayerName = "notification";
    inner->sortingOrder = 1000;
    auto* outsider = quad("outsider", kBlue, 2, 2);
    outsider->sortingLayerName = "m0";
    outsider->sortingOrder = 5;
    EXPECT_TRUE(rt::near(renderAt(17, 17), px(0, 0, 255)));

    // Raising the group (not the member) brings the whole subtree up.
    g->sortingOrder = 6;
    // 6 now beats the outsider's 5 on the same layer.
    EXPECT_TRUE(rt::near(renderAt(17, 17), px(255, 0, 0)));

    // Inside the group, members sort by their own layer and order, whatever the creation order.
    auto* member2 = quad("member2", kGreen, -2, -2, 8, root);
    member2->sortingLayerName = "Default";
    member2->sortingOrder = 0;
    // All three quads cover pixel 15. The group lies above the outsider, and inside it
    // notification beats Default although member2 was made later.
    EXPECT_TRUE(rt::near(renderAt(15, 15), px(255, 0, 0)));
    member2->sortingLayerName = "notification";
    member2->sortingOrder = 1001;
    // Both members are on notification now, so 1001 against 1000 decides.
    EXPECT_TRUE(rt::near(renderAt(15, 15), px(0, 255, 0)));

    // A disabled group no longer groups.
    g->enabled = false;
    // Pixel 19 is outside member2, which ends at 18, so this compares only the inner quad and the
    // outsider by their own layers.
    EXPECT_TRUE(rt::near(renderAt(19, 19), px(255, 0, 0)));  // notification beats m0
    // Without the group the two members still compare as 1001 against 1000.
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
    // Counts only inside the nested group. If it reached the outer group, the sibling at 0 would
    // cover this quad.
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
    // All layers but the interface one, as a bit mask with bit 5 cleared.
    cam->cullingMask = ~(1u << kUi);
    auto* world = quad("world", kRed);
    world->sortingLayerName = "notification";
    // Covers pixels 16 to 24, so 17 is shared with the world quad while 20 and 21 belong to this
    // one alone.
    auto* ui = quad("ui", kGreen, 4, 4, 8);
    ui->gameObject().setRenderLayer(kUi);
    EXPECT_TRUE(rt::near(renderAt(20, 20), px(0, 0, 0)));  // the main camera skips layer 5

    auto* uiCamGo = GameObject::create("GUIcamera");
    uiCamGo->transform().setPosition({0, 0, -10});
    auto* uiCam = uiCamGo->addComponent<Camera>();
    uiCam->orthographicSize = kH / 2.f;
    uiCam->depth = 1;
    // Keeps the colours drawn so far; the red still read at pixel 13 below depends on it.
    uiCam->clearFlags = CameraClearFlags::DepthOnly;
    uiCam->cullingMask = 1u << kUi;
    EXPECT_TRUE(rt::near(renderAt(17, 17), px(0, 255, 0)));  // drawn later, over any world layer
    EXPECT_TRUE(rt::near(rs->readPixel(13, 13), px(255, 0, 0)));

    // A lower depth puts the interface camera first, so the main camera's clear wipes it.
    uiCam->depth = -1;
    // The world quad ends at 20, so at 21 nothing covers the background that the main camera
    // clears to.
    EXPECT_TRUE(rt::near(renderAt(21, 21), px(0, 0, 0)));
}

TEST_F(DrawOrderTest, ViewportClipsAndClearsOnlyItsRectangle) {
    cam->viewport = {0.5f, 0, 0.5f, 1};
    cam->backgroundColor = kBlue;
    // The world centre is now the centre of the right half.
    quad("centre", kRed, 0, 0, 4);
    // The right half spans pixels 16 to 32, so its centre is 24 and the 4-unit quad covers 22 to
    // 26.
    EXPECT_TRUE(rt::near(renderAt(24, 16), px(255, 0, 0)));
    EXPECT_TRUE(rt::near(rs->readPixel(20, 4), px(0, 0, 255)));
    // Left of the viewport the blue clear must not reach, so the pixel stays black.
    EXPECT_TRUE(rt::near(rs->readPixel(4, 16), px(0, 0, 0)));
}

TEST_F(DrawOrderTest, AWholeScreenCameraClearsInItsColourAndLaterCamerasStillClearOverIt) {
    cam->backgroundColor = {0, 0, 1, 0.5f};  // the alpha is written as it is, not blended
    quad("centre", kRed, 0, 0, 4);
    // An alpha of 0.5 is stored as 128; blending it over black would have darkened the blue
    // instead.
    EXPECT_TRUE(rt::near(renderAt(2, 2), px(0, 0, 255, 128)));
    EXPECT_TRUE(rt::near(rs->readPixel(16, 16), px(255, 0, 0)));

    // A second camera drawn after it, over its right half, clears there in its own colour.
    auto* laterGo = GameObject::create("later");
    laterGo->transform().setPosition({0, 0, -10});
    auto* later = laterGo->addComponent<Camera>();
    later->orthographicSize = kH / 2.f;
    later->depth = 1;
    // Shows no layer at all, so whatever this camera changes in the picture comes from its clear.
    later->cullingMask = 0;
    later->backgroundColor = kGreen;
    later->viewport = {0.5f, 0, 0.5f, 1};
    EXPECT_TRUE(rt::near(renderAt(30, 2), px(0, 255, 0)));
    EXPECT_TRUE(rt::near(rs->readPixel(2, 2), px(0, 0, 255, 128)));
    // The red quad covers pixels 14 to 18, across the edge of the second viewport at 16. The left
    // part stays and the right part is wiped.
    EXPECT_TRUE(rt::near(rs->readPixel(15, 16), px(255, 0, 0)));
    EXPECT_TRUE(rt::near(rs->readPixel(17, 16), px(0, 255, 0)));

    // Over the whole screen it wipes what the first drew.
    later->viewport = {0, 0, 1, 1};
    EXPECT_TRUE(rt::near(renderAt(16, 16), px(0, 255, 0)));
    EXPECT_TRUE(rt::near(rs->readPixel(2, 2), px(0, 255, 0)));
}

TEST_F(DrawOrderTest, KeysFollowChangesMadeBetweenFrames) {
    // Red `a` first, then green `b` inside a sorting group; nothing is made or destroyed between
    // the two frames of a case, so only the change itself can tell that the order moved.
    struct Parts {
        MeshRenderer* a;
        MeshRenderer* b;
        SortingGroup* group;
        RenderSystem* rs;
    };
    // `setup` runs before the first frame and `change` between the two. Both are plain function
    // pointers, so they reach the objects only through Parts.
    struct Case {
        const char* name;
        void (*setup)(Parts&);
        void (*change)(Parts&);
        bool aOnTopBefore, aOnTopAfter;
    };
    // Where a case sets nothing, both quads are at Default with order 0 and the later green one is
    // on top. Each change must then turn the result over.
    const Case cases[] = {
        {"the renderer's order", [](Parts&) {}, [](Parts& p) { p.a->sortingOrder = 5; }, false,
         true},
        {"the renderer's layer", [](Parts&) {}, [](Parts& p) { p.a->sortingLayerName = "m0"; },
         false, true},
        {"the group's order", [](Parts&) {}, [](Parts& p) { p.group->sortingOrder = -5; }, false,
         true},
        {"the group's layer",
         [](Parts& p) {
             p.a->sortingLayerName = "bg1";
             // bg1 lies under bg2, so green starts on top; moving the group down to Default puts
             // it under bg1.
             p.group->sortingLayerName = "bg2";
         },
         [](Parts& p) { p.group->sortingLayerName = "Default"; }, false, true},
        {"a disabled group enabled",
         [](Parts& p) {
             // While the group is off, b's own 9 loses to a's 10. Once it is on, b sorts with the
             // group's 11 and wins.
             p.group->enabled = false;
             p.group->sortingOrder = 11;
             p.a->sortingOrder = 10;
             p.b->sortingOrder = 9;
         },
         [](Parts& p) { p.group->enabled = true; }, true, false},
        {"the layer list",
         [](Parts& p) {
             p.a->sortingLayerName = "bg1";
             p.group->sortingLayerName = "bg2";
         },
         [](Parts& p) {
             // Swaps bg1 and bg2 without touching a renderer or a group, so the order has to
             // follow the list itself.
             p.rs->setSortingLayers({"Default", "bg2", "bg1"});
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* holder = GameObject::create("holder");
        // `a` is made before the group and `b`, so ties go to green.
        Parts parts{quad("a", kRed), nullptr, nullptr, rs};
        parts.group = holder->addComponent<SortingGroup>();
        parts.b = quad("b", kGreen, 0, 0, 8, holder);
        c.setup(parts);
        EXPECT_TRUE(rt::near(renderAt(16, 16), c.aOnTopBefore ? px(255, 0, 0) : px(0, 255, 0)));
        c.change(parts);
        EXPECT_TRUE(rt::near(renderAt(16, 16), c.aOnTopAfter ? px(255, 0, 0) : px(0, 255, 0)));
        // The list belongs to the render system and would outlive the objects of the case, so it
        // is reset by hand.
        rs->setSortingLayers({});
        destroy(&parts.a->gameObject());
        // `b` is a child of the holder and is meant to go with it.
        destroy(holder);
        eng.tick();
    }
}

TEST_F(DrawOrderTest, KeysFollowTheParentsAndGroupsTheyAreDrawnUnderAsTheHierarchyMoves) {
    // Green `b` (notification) lies two parents down, `top` above `mid`; red `a` (m0) is made
    // first at the root; `grouped` holds a group at Default. An unrelated object is made with
    // every change, so the hierarchy always moves; only the parents and groups that matter may
    // change the order.
    struct Parts {
        // `a` is left out, since no case changes it: the moves are all on the side of `b`.
        MeshRenderer* b;
        GameObject* top;
        GameObject* mid;
        GameObject* grouped;
    };
    struct Case {
        const char* name;
        void (*setup)(Parts&);
        void (*change)(Parts&);
        bool aOnTopBefore, aOnTopAfter;
    };
    // On its own, b's notification layer beats a's m0, so green shows. Under a group at Default it
    // sorts as Default, below m0, and red shows. Each case moves between these two states, except
    // the first, which must stay green.
    const Case cases[] = {
        {"nothing above changes", [](Parts&) {}, [](Parts&) {}, false, false},
        {"a group added two parents up", [](Parts&) {},
         [](Parts& p) { p.top->addComponent<SortingGroup>(); }, false, true},
        {"a parent moved under a group",
         [](Parts&) {}, [](Parts& p) { p.mid->transform().setParent(&p.grouped->transform()); },
         false, true},
        {"the renderer moved under a group", [](Parts&) {},
         [](Parts& p) { p.b->transform().setParent(&p.grouped->transform()); }, false, true},
        {"a parent moved out of a group",
         [](Parts& p) { p.mid->transform().setParent(&p.grouped->transform()); },
         [](Parts& p) { p.mid->transform().setParent(&p.top->transform()); }, true, false},
        {"the group above destroyed",
         [](Parts& p) { p.mid->transform().setParent(&p.grouped->transform()); },
         [](Parts& p) {
             // Removes only the component; the object stays as a plain parent, so `b` sorts by its
             // own layer again.
             destroy(p.grouped->getComponent<SortingGroup>());
         },
         true, false},
        {"the group above moved to another layer",
         [](Parts& p) { p.mid->transform().setParent(&p.grouped->transform()); },
         [](Parts& p) {
             // `b` still sorts through its group, but the group itself now lies above m0.
             p.grouped->getComponent<SortingGroup>()->sortingLayerName = "notification";
         },
         true, false},
        {"the group above disabled",
         [](Parts& p) { p.mid->transform().setParent(&p.grouped->transform()); },
         [](Parts& p) { p.grouped->getComponent<SortingGroup>()->enabled = false; }, true, false},
        {"a group added to the renderer's own object", [](Parts&) {},
         [](Parts& p) { p.b->gameObject().addComponent<SortingGroup>(); }, false, true},
        {"a group added above the group",
         [](Parts& p) {
             // Builds top, grouped, mid and `b` as one chain. The group later added to `top` is
             // then the outermost, and its layer decides against `a`, not the Default of the one
             // below it.
             p.grouped->transform().setParent(&p.top->transform());
             p.mid->transform().setParent(&p.grouped->transform());
         },
         [](Parts& p) { p.top->addComponent<SortingGroup>()->sortingLayerName = "notification"; },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer* a = quad("a", kRed);
        a->sortingLayerName = "m0";
        Parts parts{nullptr, GameObject::create("top"), nullptr, GameObject::create("grouped")};
        parts.grouped->addComponent<SortingGroup>();
        parts.mid = GameObject::create("mid");
        parts.mid->transform().setParent(&parts.top->transform());
        parts.b = quad("b", kGreen, 0, 0, 8, parts.mid);
        parts.b->sortingLayerName = "notification";
        c.setup(parts);
        // Lets what `setup` did settle before the first frame, so the second frame differs only by
        // the change.
        eng.tick();
        EXPECT_TRUE(rt::near(renderAt(16, 16), c.aOnTopBefore ? px(255, 0, 0) : px(0, 255, 0)));
        GameObject::create("elsewhere");
        c.change(parts);
        // Carries out a destroy asked for by the change before the frame is drawn.
        eng.tick();
        EXPECT_TRUE(rt::near(renderAt(16, 16), c.aOnTopAfter ? px(255, 0, 0) : px(0, 255, 0)));
        // `mid` needs no entry: at the end of each case it hangs under either `top` or `grouped`.
        // The objects named elsewhere stay behind, but they have no renderer.
        for (GameObject* go : {&a->gameObject(), parts.top, parts.grouped, &parts.b->gameObject()})
            destroy(go);
        eng.tick();
    }
}

TEST_F(DrawOrderTest, ARendererDrawnAlikeIsDrawnOnceAFrameForEveryCameraThatShowsIt) {
    // Two cameras side by side on the same world; the quad at the origin shows in both.
    cam->viewport = {0, 0, 0.5f, 1};
    auto* rightGo = GameObject::create("right");
    rightGo->transform().setPosition({0, 0, -10});
    auto* right = rightGo->addComponent<Camera>();
    right->orthographicSize = kH / 2.f;
    right->viewport = {0.5f, 0, 0.5f, 1};
    right->backgroundColor = Color::black();

    auto* alike = GameObject::create("alike")->addComponent<CountingQuad>();
    auto* perCamera = GameObject::create("perCamera")->addComponent<CountingQuad>();
    perCamera->alike = false;
    // Six units up, clear of the quad at the origin, so the pixels read below belong to `alike`.
    perCamera->gameObject().transform().setPosition({0, 6, 0});
    auto* unseen = GameObject::create("unseen")->addComponent<CountingQuad>();
    // Both cameras mask this layer out. The quad keeps `alike` true, which shows that the shared
    // draw is made only when some camera shows the renderer.
    unseen->gameObject().setRenderLayer(7);
    cam->cullingMask = right->cullingMask = ~(1u << 7);

    // A single frame, so the counts below are calls per frame.
    rs->renderFrame(eng);
    EXPECT_EQ(alike->draws, 1);
    EXPECT_EQ(perCamera->draws, 2);
    EXPECT_EQ(unseen->draws, 0);
    // A half-wide view squeezes the world across: the origin is the middle of each half.
    EXPECT_TRUE(rt::near(rs->readPixel(8, 16), px(255, 255, 0)));
    EXPECT_TRUE(rt::near(rs->readPixel(24, 16), px(255, 255, 0)));
}

TEST_F(DrawOrderTest, InactiveAndDisabledRenderersDrawNothing) {
    auto* a = quad("a", kRed);
    // One quad is switched off through its component and the other through its object; either is
    // enough to hide it.
    a->enabled = false;
    auto* b = quad("b", kGreen);
    b->gameObject().setActive(false);
    EXPECT_TRUE(rt::near(renderAt(16, 16), px(0, 0, 0)));
    b->gameObject().setActive(true);
    // Switching the object back on takes effect in the next frame, with no tick between.
    EXPECT_TRUE(rt::near(renderAt(16, 16), px(0, 255, 0)));
}

TEST_F(DrawOrderTest, TheOrderHoldsAsRenderersComeGoAndMoveBetweenFrames) {
    // Frame after frame some are made, destroyed, switched off and on, or given another order;
    // each frame must draw by order, then by creation, as a frame drawn afresh would.
    struct Made {
        // The test's own record of a probe, from which the expected order is worked out without
        // asking the renderer. `probe` is null once destroyed.
        OrderProbe* probe;
        int order;
        bool on;
    };
    // Entries are never removed, so an index stays equal to the probe's number and to its place in
    // creation order.
    std::vector<Made> made;
    std::vector<int> log;
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        // A fixed seed and wrapping unsigned arithmetic give the same run each time, so a failing
        // frame can be repeated.
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short cycles, so they are dropped before
        // the remainder is taken.
        return (seed >> 8) % n;
    };
    auto make = [&] {
        auto* p = GameObject::create("p")->addComponent<OrderProbe>();
        p->number = static_cast<int>(made.size());
        p->log = &log;
        // Orders run from -3 to 3. Forty probes over seven values must share some, so ties by
        // creation are tested too.
        p->sortingOrder = static_cast<int>(next(7)) - 3;
        made.push_back({p, p->sortingOrder, true});
    };
    for (int i = 0; i < 40; ++i)
        make();
    for (int frame = 0; frame < 30; ++frame) {
        SCOPED_TRACE(frame);
        // The first frame draws the untouched start; from then on changes come before each frame.
        if (frame > 0) {
            // The count is drawn once, when the loop starts: 0 to 3 new probes.
            for (uint32_t i = next(4); i > 0; --i)
                make();
            for (uint32_t i = next(3); i > 0; --i) {
                Made& m = made[next(static_cast<uint32_t>(made.size()))];
                // A destroyed entry can be picked again; that turn then does nothing.
                if (!m.probe) continue;
                switch (next(3)) {
                    case 0:
                        destroy(&m.probe->gameObject());
                        m.probe = nullptr;
                        break;
                    case 1:
                        m.on = !m.on;
                        m.probe->enabled = m.on;
                        break;
                    default:
                        // May give the same order as before, which must leave the picture of the
                        // order unchanged.
                        m.order = static_cast<int>(next(7)) - 3;
                        m.probe->sortingOrder = m.order;
                }
            }
            eng.tick();  // the destroyed go
        }
        std::vector<int> want;
        for (size_t i = 0; i < made.size(); ++i)
            if (made[i].probe && made[i].on) want.push_back(static_cast<int>(i));
        // Indices go in by creation, and a stable sort by order keeps them so among equals. Orders
        // 1, 0, 1 for probes 0, 1, 2 give 1, 0, 2.
        std::stable_sort(want.begin(), want.end(), [&made](int a, int b) {
            return made[static_cast<size_t>(a)].order < made[static_cast<size_t>(b)].order;
        });
        // Leaves only the numbers logged by this frame.
        log.clear();
        rs->renderFrame(eng);
        // Comparing whole lists also catches a probe drawn twice, left out, or drawn while
        // switched off.
        ASSERT_EQ(log, want);
    }
}

}  // namespace
