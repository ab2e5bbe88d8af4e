/*
 * Checks small interface helpers one at a time: frame-rate texts and overlays, the position
 * shuffler, the scrolling image, alignment by reading direction and the render-layer setter. Pure
 * functions are run through tables of cases; the rest is tested on bare objects made in the test.
 * Components that do their work on creation are added to an inactive object, so that their fields
 * can be filled in before activation runs them.
 */
#include <cmath>

#include "engine/core/random.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/ui/image.hpp"
#include "framework/zub_random.hpp"
#include "interface/AlignText.hpp"
#include "interface/RawImageScroller.hpp"
#include "interface/SetLanguage.hpp"
#include "interface/ShufflePositions.hpp"
#include "interface/infodisplay.hpp"
#include "interface/showfps.hpp"
#include "pause_fixture.hpp"

namespace {

using pausetest::PauseTest;
using Helpers = PauseTest;

// With a frame time of zero or less the rate becomes a dash, while the milliseconds are still
// printed as they are: -0.01 s gives "-10.0 ms (- fps)".
TEST_F(Helpers, FrameRateTextsNeverDivideByAZeroFrameTime) {
    struct Case {
        float dt;
        const char* fps;
        const char* info;
    } cases[] = {
        {1.f / 60.f, "16.7 ms (60 fps)", "60 fps\n"},
        {0.f, "0.0 ms (- fps)", "- fps\n"},
        {-0.01f, "-10.0 ms (- fps)", "- fps\n"},
        {2.f, "2000.0 ms (0 fps)", "0 fps\n"},  // 0.5 goes to the even neighbour
        {0.25f, "250.0 ms (4 fps)", "4 fps\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        EXPECT_EQ(showfps::text(c.dt), c.fps);
        EXPECT_EQ(infodisplay::text(c.dt), c.info);
    }
}

TEST_F(Helpers, FrameRateOverlaysKeepTheirFrameTimeWhilePaused) {
    auto* fps = engine::GameObject::create("fps")->addComponent<showfps>();
    zub::showinfo();
    tick();
    engine::GameObject* info = zub::find("info display");
    ASSERT_NE(info, nullptr);
    zub::pausegame(true);
    tick(600);
    // The pause sets the time scale to 0. A reading fed by scaled time would have sunk towards
    // zero over the 600 frames, so both overlays must still show the real 1/60 s.
    EXPECT_NEAR(fps->deltaTime, 1.f / 60.f, 1e-4f);
    EXPECT_NEAR(info->getComponent<infodisplay>()->deltaTime, 1.f / 60.f, 1e-4f);
    EXPECT_EQ(showfps::text(fps->deltaTime), "16.7 ms (60 fps)");
    zub::pausegame(false);
}

TEST_F(Helpers, ShuffleDealsThePositionsWithItsOwnGenerator) {
    auto layout = [](int seed, bool doshuffle) {
        engine::GameObject* o = engine::GameObject::create("shuffler");
        // Adding the component to an active object would run it before its seed and pieces are
        // set.
        o->setActive(false);
        auto* s = o->addComponent<ShufflePositions>();
        std::vector<engine::GameObject*> objs;
        for (int i = 0; i < 6; ++i) {
            objs.push_back(engine::GameObject::create("piece"));
            objs.back()->transform().setPosition({static_cast<float>(i), 0, 0});
            s->GOsToShuffle.emplace_back(objs.back());
        }
        s->Seed = seed;
        s->DoShuffle = doshuffle;
        o->setActive(true);  // its creation
        EXPECT_FALSE(s->DoShuffle);
        // The places are whole numbers that change hands unaltered, so the cast loses nothing:
        // xs[i] is the place that piece i was dealt.
        std::vector<int> xs;
        for (auto* p : objs)
            xs.push_back(static_cast<int>(p->transform().position().x));
        return xs;
    };
    engine::random().reseed(99);
    zub::seedRandom(99);
    // What a generator seeded with 99 draws first. If the shuffle took even one number from the
    // engine's generator, the draw after it would no longer match.
    const uint32_t engineNext = engine::Random(99).next();
    const std::vector<int> a = layout(2019, true);
    EXPECT_EQ(engine::random().next(), engineNext);  // the game's sequence goes on untouched
    EXPECT_EQ(a, layout(2019, true));
    EXPECT_NE(a, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));  // the same places, dealt again
    // Six pieces have 720 orders, so two seeds can deal the same one. 2019 and 7 do not; a new
    // pair of seeds would have to be checked for this.
    EXPECT_NE(a, layout(7, true));
    EXPECT_EQ(layout(2019, false), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(Helpers, ScrollerOffsetWrapsAndKeepsItsPace) {
    engine::GameObject* o = engine::GameObject::create("scroller");
    auto* image = o->addComponent<engine::RawImage>();
    auto* s = o->addComponent<RawImageScroller>();
    s->Image = image;
    s->Movement = {0.7f, -0.3f};
    tick(6000);  // 100 s: 70 widths one way, 30 the other
    EXPECT_GE(image->uvRect.x, 0.f);
    EXPECT_LT(image->uvRect.x, 1.f);
    EXPECT_GE(image->uvRect.y, 0.f);
    EXPECT_LT(image->uvRect.y, 1.f);
    const float x = image->uvRect.x;
    tick(6);
    // Six frames are 0.1 s, so the offset moves 0.7 * 0.1 = 0.07. Adding 1 before the remainder
    // covers a wrap in between: from 0.98 to 0.05 is -0.93, plus 1 gives 0.07.
    EXPECT_NEAR(std::fmod(image->uvRect.x - x + 1.f, 1.f), 0.07f, 1e-3f);
}

TEST_F(Helpers, AlignTextFollowsTheReadingDirection) {
    using A = engine::TextAlignment;
    struct Case {
        A from, ltr, rtl;
    } cases[] = {
        {A::UpperLeft, A::UpperLeft, A::UpperRight},   {A::UpperRight, A::UpperLeft, A::UpperRight},
        {A::MiddleLeft, A::MiddleLeft, A::MiddleRight}, {A::MiddleRight, A::MiddleLeft, A::MiddleRight},
        {A::LowerLeft, A::LowerLeft, A::LowerRight},   {A::LowerRight, A::LowerLeft, A::LowerRight},
        {A::UpperCenter, A::UpperCenter, A::UpperCenter},
        {A::MiddleCenter, A::MiddleCenter, A::MiddleCenter},
        {A::LowerCenter, A::LowerCenter, A::LowerCenter},
    };
    // The direction alone picks the side, whatever side the text had: UpperRight turns into
    // UpperLeft when read left to right. Centred texts stay, and the height is kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        EXPECT_EQ(AlignText::aligned(c.from, false), c.ltr);
        EXPECT_EQ(AlignText::aligned(c.from, true), c.rtl);
    }
    // On a label, at creation, through the language list.
    auto* setter = engine::GameObject::create("languages")->addComponent<SetLanguage>();
    setter->Language("ar");
    ASSERT_TRUE(engine::Localization::isRightToLeft());
    engine::GameObject* o = engine::GameObject::create("label");
    // AlignText works at activation, so the label's own alignment has to be set before that.
    o->setActive(false);
    auto* label = o->addComponent<engine::RichTextLabel>();
    label->alignment = A::MiddleLeft;
    o->addComponent<AlignText>();
    o->setActive(true);
    EXPECT_EQ(label->alignment, A::MiddleRight);
    // The language is shared by everything that reads Localization, so it is put back to English
    // for what runs afterwards.
    setter->Language("en");
    EXPECT_EQ(engine::Localization::currentLanguage(), "en");
}

TEST_F(Helpers, RenderLayerHelperMovesTheTreeWithoutTouchingPhysicsLayers) {
    engine::GameObject* root = engine::GameObject::create("root");
    engine::GameObject* child = engine::GameObject::create("child");
    child->transform().setParent(&root->transform(), false);
    // An inactive branch in the middle of the tree: the layer must pass through it to the
    // grandchild.
    child->setActive(false);
    engine::GameObject* grandchild = engine::GameObject::create("grandchild");
    grandchild->transform().setParent(&child->transform(), false);
    root->setLayer(9);
    // The last argument decides whether the children follow; with false only the root changes.
    zub::setRenderLayer(root, "UI", false);
    EXPECT_EQ(root->renderLayer(), 5);
    EXPECT_EQ(child->renderLayer(), 0);
    zub::setRenderLayer(root, "UI", true);
    EXPECT_EQ(grandchild->renderLayer(), 5);  // inactive ones too
    EXPECT_EQ(root->layer(), 9);
    // An unknown name leaves the layers as they were and is logged once for the call, not once for
    // each object of the tree.
    zub::setRenderLayer(root, "NoSuchLayer", true);
    EXPECT_EQ(root->renderLayer(), 5);
    EXPECT_EQ(log.count("Render layer 'NoSuchLayer' not found"), 1);
    zub::setRenderLayer(root, "Default", true);
    EXPECT_EQ(grandchild->renderLayer(), 0);
    // A null root must be accepted quietly; the test only needs to get past this call.
    zub::setRenderLayer(nullptr, "UI", true);
}

}  // namespace
