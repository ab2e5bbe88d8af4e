/*
 * Checks the numbers that canvas layout produces: screen rectangles from anchors, pivot, size and
 * scale, the tiles of a repeating RawImage, and the priority order of canvases. Expected
 * rectangles are in screen pixels with y up, on the fixture's 800x600 screen. The tests set
 * properties and read the results back without ticking the engine, so each result has to reflect
 * the latest values at once.
 */
#include <gtest/gtest.h>

#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "ui_fixture.hpp"

using namespace engine;

namespace {

class RectTransformTest : public uitest::UiFixture {};

// Size is the anchor span times the parent size plus the given size, and the pivot is the point
// that gets placed. Stretched with margins: 800 - 40 = 760 wide around x 400, so it starts at 20.
// Top strip: the pivot is its top edge at y 600, so 100 of height puts the bottom at 500.
TEST_F(RectTransformTest, RectTransform_ScreenRectFromAnchorsPivotAndSize) {
    struct Case {
        const char* name;
        Vec2 aMin, aMax, pivot, size, pos;
        Rect want;
    } cases[] = {
        {"centred 100x50",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {100, 50},
         {0, 0},
         {350, 275, 100, 50}},
        {"bottom-left corner, pivot 0", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {5, 5}, {5, 5, 10, 20}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {-40, -20},
         {0, 0},
         {20, 10, 760, 580}},
        {"top strip, pivot at its top",
         {0, 1},
         {1, 1},
         {.5f, 1},
         {0, 100},
         {0, 0},
         {0, 500, 800, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = element(c.name, canvasObject, c.aMin, c.aMax, c.pivot, c.size, c.pos);
        EXPECT_EQ(rt->screenRect(), c.want);
        auto corners = rt->worldCorners();
        // Corner 0 is the bottom left and corner 2 the top right.
        EXPECT_EQ(Vec2(corners[0]), Vec2(c.want.xMin(), c.want.yMin()));
        EXPECT_EQ(Vec2(corners[2]), Vec2(c.want.xMax(), c.want.yMax()));
    }
}

TEST_F(RectTransformTest, RectTransform_NestedScaledAndCanvasScale) {
    RectTransform* panel =
        element("panel", canvasObject, {0, 0}, {0, 0}, {0, 0}, {200, 100}, {100, 100});
    RectTransform* child = element("child", &panel->gameObject(), {1, 1}, {1, 1}, {1, 1}, {20, 10});
    // The panel covers 100..300 by 100..200 and the child hangs from its top right corner: 300 -
    // 20 = 280, 200 - 10 = 190.
    EXPECT_EQ(child->screenRect(), (Rect{280, 190, 20, 10}));
    panel->transform().setLocalScale({2, 2, 1});
    // Scaling is about the panel's pivot at (100, 100), so its top right moves to (500, 300). The
    // child doubles to 40x20 and starts at (460, 280).
    EXPECT_EQ(child->screenRect(), (Rect{460, 280, 40, 20}));
    // Back to 1, so that the numbers below come from the canvas scale alone.
    panel->transform().setLocalScale({1, 1, 1});

    // A reference size of 400x300 on an 800x600 screen doubles everything.
    canvas->referenceSize = {400, 300};
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.f);
    EXPECT_EQ(panel->screenRect(), (Rect{200, 200, 400, 200}));
    // At 1 the height ratio decides: 900 / 300 = 3, while the width ratio stays at 2.
    canvas->matchWidthOrHeight = 1.f;
    Screen::setSize(800, 900);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 3.f);
    // The fixture's win() counts on a height of 600.
    Screen::setSize(800, 600);
}

// A tile ends wherever the uv range crosses a whole number. U from 0.5 to 2.5 crosses 1 and 2,
// giving three. {0.25, 0.5, 1, 1} crosses 1 on both axes, giving 2 x 2 = 4. U from -1 to 2 crosses
// 0 and 1, and ending exactly on 2 adds no empty tile.
TEST_F(RectTransformTest, RawImage_RepeatSplitsTheUvRectIntoTiles) {
    RectTransform* rt = element("bg", canvasObject, {0, 0}, {0, 0}, {0, 0}, {300, 100});
    auto* img = rt->gameObject().addComponent<RawImage>();
    img->texture = Texture::white();
    struct Case {
        Rect uv;
        bool repeat;
        size_t quads;
    } cases[] = {
        {{0, 0, 1, 1}, true, 1},        {{0.5f, 0, 2, 1}, true, 3}, {{0.5f, 0, 2, 1}, false, 1},
        {{0.25f, 0.5f, 1, 1}, true, 4}, {{-1, 0, 3, 1}, true, 3},
    };
    for (const Case& c : cases) {
        img->uvRect = c.uv;
        img->repeat = c.repeat;
        auto q = img->quads();
        // Must stop the test on a mismatch, because the checks below index up to q[2].
        ASSERT_EQ(q.size(), c.quads);
        // The last row also yields three quads, so the uv start singles out the row these numbers
        // belong to. There 300 px show 2 uv units, 150 px each, and the first half unit ends at
        // 75.
        if (c.repeat && c.quads == 3 && c.uv.x == 0.5f) {
            // Tiles: uv 0.5..1 over the first quarter, 0..1 over the middle half, 0..0.5 last.
            EXPECT_FLOAT_EQ(q[0].pos[3].x, 75.f);
            EXPECT_FLOAT_EQ(q[0].uv[0].x, 0.5f);
            EXPECT_FLOAT_EQ(q[1].uv[0].x, 0.f);
            EXPECT_FLOAT_EQ(q[1].uv[3].x, 1.f);
            EXPECT_FLOAT_EQ(q[2].uv[3].x, 0.5f);
            EXPECT_FLOAT_EQ(q[2].pos[3].x, 300.f);
        }
        for (const auto& quad : q)
            for (Vec2 uv : quad.uv) {
                // Only repeated tiles have to stay within 0..1.
                if (!c.repeat) continue;
                EXPECT_GE(uv.x, 0.f);
                EXPECT_LE(uv.x, 1.f);
            }
    }
}

TEST_F(RectTransformTest, Canvas_PriorityFollowsOrdersAndTheHierarchyAsTheyChange) {
    auto make = [](const char* name, int order) {
        Canvas* c = GameObject::create(name)->addComponent<Canvas>();
        c->sortingOrder = order;
        return c;
    };
    Canvas* low = make("low", -1);
    Canvas* high = make("high", 5);
    using List = std::vector<Canvas*>;
    // Highest order first. The fixture's canvas, left at its default order, falls between 5 and
    // -1.
    EXPECT_EQ(Canvas::allByPriority(), (List{high, canvas, low}));
    low->sortingOrder = 9;  // an order changes with nothing else
    EXPECT_EQ(Canvas::allByPriority(), (List{low, high, canvas}));
    Canvas* later = make("later", 5);  // above the earlier one of its order
    EXPECT_EQ(Canvas::allByPriority(), (List{low, later, high, canvas}));
    high->gameObject().setActive(false);
    EXPECT_EQ(Canvas::allByPriority(), (List{low, later, canvas}));
    // No tick runs before the next query, so the destroyed canvas has to be gone from the list
    // straight away.
    eng.destroy(&low->gameObject());
    // Coming back does not make it the newest: it still ranks behind the later canvas of the same
    // order.
    high->gameObject().setActive(true);
    EXPECT_EQ(Canvas::allByPriority(), (List{later, high, canvas}));
}

}  // namespace
