/*
 * Exercises ScrollArea with drags, setValue() and direct moves of its content, and checks offset,
 * value, velocity and the number of scrolled events. The offset is the content's local x negated,
 * so dragging left increases it. Every pointer step costs one tick, which means the step count of
 * a drag also sets its speed and thus the inertia after release. Tests that need exact distances
 * switch inertia off, and those that let the strip coast call settle() before judging where it
 * came to rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_area.hpp"
#include "ui_fixture.hpp"

using namespace engine;

namespace {

// A 400x100 horizontal strip at the bottom-left with content 1000 long: offsets 0..600.
class ScrollAreaTest : public uitest::UiFixture {
protected:
    // The base SetUp() must run first, since it creates the canvas object the strip is attached
    // to.
    void SetUp() override {
        UiFixture::SetUp();
        RectTransform* view = element("strip", canvasObject, {0, 0}, {0, 0}, {0, 0}, {400, 100});
        view->gameObject().addComponent<Image>();
        RectTransform* content =
            element("Content", &view->gameObject(), {0, 0}, {0, 0}, {0, 0}, {1000, 100});
        area = view->gameObject().addComponent<ScrollArea>();
        area->content = &content->gameObject();
        // The offset range is this length less the visible 400, hence 600.
        area->contentLength = 1000;
        contentObject = &content->gameObject();
        events = 0;
        conn = area->scrolled.connect([this](ScrollArea&) { ++events; });
    }

    // Drags from x0 to x1 at y 50 in `steps` ticks and lifts.
    void drag(float x0, float x1, int steps) {
        // Moves are evenly spaced and the last lands on x1: 300 to 200 in 5 steps is 20 px per
        // tick. Y 50 is the middle of the strip's height.
        press({x0, 50});
        for (int i = 1; i <= steps; ++i)
            moveTo({x0 + (x1 - x0) * i / steps, 50});
        release();
    }
    // Ticks until the content stops moving; returns the ticks taken (limit when it never does).
    int settle(int limit = 1000) {
        float last = area->offset();
        for (int i = 1; i <= limit; ++i) {
            eng.tick();
            // Both conditions are needed, as an unchanged offset alone could be a pause with
            // velocity left. An area already at rest returns 1.
            if (area->offset() == last && area->velocity() == 0.f) return i;
            last = area->offset();
        }
        return limit;
    }

    ScrollArea* area = nullptr;
    GameObject* contentObject = nullptr;
    int events = 0;
    Connection conn;
};

TEST_F(ScrollAreaTest, ScrollArea_DragMovesContentAndRaisesScroll) {
    area->inertia = false;
    drag(300, 200, 5);
    // Without inertia the offset equals the finger's travel, 300 - 200 = 100, and the value is
    // that share of the 600 range.
    EXPECT_NEAR(area->offset(), 100.f, 1e-3);
    EXPECT_NEAR(contentObject->transform().localPosition().x, -100.f, 1e-3);
    EXPECT_NEAR(area->value(), 100.f / 600.f, 1e-5);
    EXPECT_GT(events, 0);
    int before = events;
    EXPECT_EQ(settle(), 1);
    EXPECT_EQ(events, before) << "no motion, no event";
}

TEST_F(ScrollAreaTest, ScrollArea_DragIsClampedToTheContent) {
    area->inertia = false;
    drag(100, 390, 5);  // towards the start: already at 0
    EXPECT_FLOAT_EQ(area->offset(), 0.f);
    // Each drag asks for 380 px, 1140 in all, so the end at 600 is overrun and has to hold.
    for (int i = 0; i < 3; ++i)
        drag(390, 10, 4);
    EXPECT_FLOAT_EQ(area->offset(), 600.f);
    EXPECT_FLOAT_EQ(area->value(), 1.f);
}

TEST_F(ScrollAreaTest, ScrollArea_InertiaCoastsThenStops) {
    drag(350, 250, 4);  // 25 px per tick = 1500 px/s
    float atRelease = area->offset();
    EXPECT_GT(area->velocity(), 500.f);
    int ticks = settle();
    // Reaching the limit would mean that it never came to rest.
    EXPECT_LT(ticks, 1000);
    EXPECT_GT(area->offset(), atRelease + 50.f);
    EXPECT_LE(area->offset(), 600.f);
    EXPECT_EQ(area->velocity(), 0.f);
}

TEST_F(ScrollAreaTest, ScrollArea_SnapsToTheNearestInterval) {
    struct Case {
        bool inertia;
        float from, to;
    } cases[] = {{false, 300, 170}, {false, 300, 240}, {true, 300, 150}, {true, 390, 330}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // Returns to the start, so each drag is measured from offset 0 and not from where the last
        // case snapped.
        area->setValue(0);
        area->inertia = c.inertia;
        area->snapInterval = 100;
        drag(c.from, c.to, 3);
        settle();
        float o = area->offset();
        EXPECT_FLOAT_EQ(o, std::round(o / 100.f) * 100.f);
        // Without inertia the target follows from the drag alone: 130 px snaps back to 100 and 60
        // px snaps forward to 100. With inertia the coast decides which interval is reached, so
        // only the multiple of 100 is checked.
        if (!c.inertia) {
            EXPECT_FLOAT_EQ(o, std::round((c.from - c.to) / 100.f) * 100.f);
        }
    }
}

TEST_F(ScrollAreaTest, ScrollArea_SetValueStopsInertiaAndRaisesOnce) {
    drag(350, 250, 4);
    // The strip has to be coasting here, or the test would not show that setValue() stops it.
    ASSERT_GT(area->velocity(), 0.f);
    events = 0;
    area->setValue(0.5f);
    EXPECT_EQ(events, 1);
    EXPECT_FLOAT_EQ(area->offset(), 300.f);
    EXPECT_EQ(area->velocity(), 0.f);
    // Leftover inertia would show as drift during these ticks.
    eng.runTicks(30);
    EXPECT_FLOAT_EQ(area->offset(), 300.f);
    area->setValue(0.5f);
    EXPECT_EQ(events, 1) << "no change, no event";
    // Values above 1 are clamped to the end of the range.
    area->setValue(7.f);
    EXPECT_FLOAT_EQ(area->value(), 1.f);
}

TEST_F(ScrollAreaTest, ScrollArea_ExternalMovesOfTheContentAreRespected) {
    // Content at x -250 means offset 250. The area takes that over instead of pulling the content
    // back, and raises no scrolled event for it.
    contentObject->transform().setLocalPosition({-250, 0, 0});  // a tween, say
    eng.runTicks(5);
    EXPECT_FLOAT_EQ(area->offset(), 250.f);
    EXPECT_EQ(events, 0);
}

TEST_F(ScrollAreaTest, ScrollArea_DragSwallowsTheClickOfAButtonInside) {
    // At offset 0 the item covers screen x 200..300, so the presses at 250 land on it.
    RectTransform* rt =
        element("item", contentObject, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 0});
    rt->gameObject().addComponent<Image>();
    Button* b = rt->gameObject().addComponent<Button>();
    int clicks = 0;
    Connection c = b->clicked.connect([&](Button&) { ++clicks; });
    area->inertia = false;
    press({250, 50});
    release();
    EXPECT_EQ(clicks, 1) << "a tap is a click";
    // The content follows the finger, so at release the item covers 180..280 and the pointer at
    // 230 is still over it. The click is lost to the drag, not to leaving the button.
    press({250, 50});
    moveTo({240, 50});
    moveTo({230, 50});
    release();
    EXPECT_EQ(clicks, 1) << "a drag past the threshold is not";
    // The full 20 px count, with nothing deducted for the drag threshold.
    EXPECT_NEAR(area->offset(), 20.f, 1e-3);
}

}  // namespace

#include "engine/render/camera.hpp"

namespace {

// The same control on plain objects with no canvas, where offset and lengths are in world units.
TEST_F(ScrollAreaTest, ScrollArea_WorldSpaceStripFollowsTheFingerInWorldUnits) {
    GameObject* camObj = GameObject::create("cam");
    camObj->transform().setPosition({0, 0, -10});
    // The size is half the visible height: 6 units over 600 px.
    camObj->addComponent<Camera>()->orthographicSize = 3.f;  // 100 px per unit
    GameObject* strip = GameObject::create("strip");
    GameObject* content = GameObject::create("Content");
    content->transform().setParent(&strip->transform(), false);
    auto* world = strip->addComponent<ScrollArea>();
    world->content = content;
    world->areaSize = {4, 1};
    world->contentLength = 10;
    world->inertia = false;
    // Screen centre is world (0, 0): drag 150 px to the left, outside the canvas strip.
    press({400, 300});
    for (int i = 1; i <= 3; ++i)
        moveTo({400.f - 50.f * i, 300});
    release();
    EXPECT_NEAR(world->offset(), 1.5f, 1e-4);
    EXPECT_NEAR(content->transform().localPosition().x, -1.5f, 1e-4);
    EXPECT_FLOAT_EQ(area->offset(), 0.f) << "the canvas strip was not touched";
    // Y 500 is world y 2, beyond a box 1 unit high at the origin, so the offset has to stay as it
    // was.
    press({400, 500});  // above the strip's box
    moveTo({200, 500});
    release();
    EXPECT_NEAR(world->offset(), 1.5f, 1e-4);
}

}  // namespace
