// The pop-up messages on their templates: the message cycle (replacing the last one, the depth
// counters, the margin, a close time of 0, the term in the current language), the coin award,
// the combo banner and its points, the multiplier banner's text and achievement, the stage clear.
#include <climits>

#include "engine/l10n/localized_label.hpp"
#include "engine/render/renderer.hpp"
#include "engine/toolkit/sliced_sprite.hpp"
#include "framework/zub_popups.hpp"
#include "interface/popmessage.hpp"
#include "interface/popmultiplier.hpp"
#include "interface/popscoremessage.hpp"
#include "interface/shop_types.hpp"
#include "tests/draw_order.hpp"
#include "tests/interface_end/end_fixture.hpp"

namespace endtest {
namespace {

class Popups : public EndTest {};

TEST_F(Popups, TwoMessagesInOneFrameLeaveTheSecond) {
    engine::GameObject* a = zub::popmessage("Game reset.", 0, 0, nullptr, "all", 0, 0, 2);
    engine::GameObject* b = zub::popmessage("Game reset.", 0, 0.5f, nullptr, "all", 0, 0, 2);
    // These refs report whether each pop still exists after the tick, when the raw pointer to the
    // replaced one must no longer be followed.
    engine::Ref<engine::GameObject> first(a), second(b);
    tick();
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    // The shared "last message" must name the survivor, because the next message uses it to find
    // what to replace.
    EXPECT_EQ(g.lastpopmessage.get(), b);
    EXPECT_EQ(popups::lastkind(), "popmessage");
}

TEST_F(Popups, TheShopsShortOfCoinsMessageDrawsOverItsBoxesFromTheCountersFirstOrder) {
    registerShopTypes();
    auto tpl = engine::TemplateLibrary::global().get("itembox");
    ASSERT_NE(tpl, nullptr);
    const std::string name = "itembox (0)";
    engine::GameObject* box = tpl->instantiate(nullptr, &name);
    // A fresh layer counter hands the message the lowest orders of "all".
    engine::GameObject* m =
        zub::popmessage("$not_enough_coins", 0, 0, nullptr, "all", 100, 0, 2);
    tick(2);
    const auto message = drawtest::renderersOf(m);
    // With no renderers in the list the draw order check would have nothing to compare.
    ASSERT_FALSE(message.empty());
    EXPECT_TRUE(drawtest::drawsOver(message, drawtest::renderersOf(box)));
}

TEST_F(Popups, AMessageShowsAfterItsDelayForItsTimeThenShrinksAway) {
    // The last two arguments are the delay, 0.5 s, and the time to show, 1 s.
    engine::GameObject* m = zub::popmessage("Game reset.", 0, 0, nullptr, "all", 0, 0.5f, 1);
    engine::Ref<engine::GameObject> ref(m);
    engine::GameObject* text = &m->transform().find("text")->gameObject();
    tick();
    EXPECT_FALSE(text->activeSelf());  // hidden for the delay
    EXPECT_EQ(ticksuntil([&] { return text->activeSelf(); }), 30);  // 0.5 s
    EXPECT_EQ(label(m, "text")->text, "Game reset.");
    EXPECT_FLOAT_EQ(m->transform().localScale().x, 1.7f);  // set at the end of that frame
    // 0.7 s is 42 ticks, so after 50 the scale has settled at 1.
    tick(50);  // the pop-in took 0.7 s
    EXPECT_FLOAT_EQ(m->transform().localScale().x, 1.f);
    // The message shows for 60 ticks and 50 have passed, leaving 10, and the shrink adds 12.
    EXPECT_NEAR(ticksuntil([&] { return !ref; }), 10 + 12, 1);  // the rest of its 1 s, a 0.2 s shrink
}

TEST_F(Popups, ACloseTimeOfZeroClosesAsSoonAsItHasPoppedIn) {
    engine::GameObject* m = zub::popmessage("Game reset.", 0, 0, nullptr, "all", 0, 0, 0);
    engine::Ref<engine::GameObject> ref(m);
    tick(2);
    // The close killed the pop-in: the pop only shrinks from here.
    float last = m->transform().localScale().x;
    EXPECT_LE(last, 1.7f);
    const int gone = ticksuntil([&] {
        // Checked first, because the transform can't be read once the pop has been destroyed.
        if (!ref) return true;
        const float s = ref->transform().localScale().x;
        // The small allowance absorbs float rounding; a pop-in still running would push the scale
        // up by far more.
        EXPECT_LE(s, last + 1e-4f);
        last = s;
        return false;
    });
    // The shrink of 0.2 s is 12 ticks, with two ticks of leeway on either side.
    EXPECT_GE(gone, 10);
    EXPECT_LE(gone, 14);  // 0.2 s
}

TEST_F(Popups, TheBoxFitsTheTextWithAMarginOfAtLeastTen) {
    struct Case {
        int margin, used;
    } cases[] = {{4, 10}, {10, 10}, {14, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.margin);
        engine::GameObject* m = zub::popmessage("Game reset.", 0, 0, nullptr, "all", 0, 0, 2);
        auto* pop = m->getComponent<popmessage>();
        // Set between creation and the first tick, because the box is fitted after that and would
        // otherwise use the template's margin.
        pop->fitBoxMargin = c.margin;
        tick(3);
        // The raised margin is written back to the field: 4 becomes 10, while 14 is kept.
        EXPECT_EQ(pop->fitBoxMargin, c.used);
        const engine::Rect r = label(m, "text")->textBounds();
        // A text of no width would let the box check pass on the margins alone.
        ASSERT_GT(r.width, 0.f);
        auto* box = m->transform().find("box")->gameObject().getComponent<engine::SlicedSprite>();
        // Fitted before the pop-in scaled it.
        const float scale = m->transform().localScale().x;
        // Dividing by the scale undoes the pop-in, and 100 turns units into the box's pixels.
        // Three margins are added to the width: 30 pixels for a margin of 10, 42 for 14.
        EXPECT_NEAR(box->dimensions.x, r.width / scale * 100 + 3 * c.used, 1.f);
        engine::destroy(m);
    }
}

TEST_F(Popups, TheDepthRuleTakesItsLayersCounterAndNoneForAnUnknownLayer) {
    g.sortingorders["all"] = 40;
    engine::GameObject* m = zub::popmessage("Game reset.", 0, 0, nullptr, "all", 0, 0, 2);
    tick();
    // The pop takes its orders from the counter's value of 40: the box gets 40 and the text 42.
    // The counter moves on to 43, so the next pop on this layer starts above both.
    EXPECT_EQ(label(m, "text")->sortingOrder, 42);
    auto* box = m->transform().find("box")->gameObject().getComponent<engine::SlicedSprite>();
    EXPECT_EQ(box->sortingOrder, 40);
    EXPECT_EQ(g.sortingorders["all"], 43);
    for (const char* layer : {"", "nosuchlayer"}) {
        SCOPED_TRACE(layer);
        // The size is compared because a lookup by an unknown name could quietly add a counter for
        // it.
        const size_t counters = g.sortingorders.size();
        engine::GameObject* o = zub::popmessage("Game reset.", 0, 0, nullptr, layer, 0, 0, 2);
        // Read before the tick, so that the later comparison shows the template's own order was
        // left alone.
        const int textorder = label(o, "text")->sortingOrder;
        tick();
        EXPECT_EQ(g.sortingorders.size(), counters);
        EXPECT_EQ(label(o, "text")->sortingOrder, textorder);
    }
}

TEST_F(Popups, TheTermShowsInTheCurrentLanguageRightToLeftWhereItWritesSo) {
    struct Case {
        const char* language;
        const char* text;
        bool rtl;
    } cases[] = {{"en", "Game reset.", false}, {"ar", "تمت إعادة ضبط اللعبة.", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is switched before the message is made, so the term is looked up in the new
        // one.
        ASSERT_TRUE(engine::Localization::setCurrentLanguage(c.language));
        engine::GameObject* m = zub::popmessage("Game reset.", 0, 0, nullptr, "all", 0, 0, 2);
        tick(2);
        EXPECT_EQ(label(m, "text")->text, c.text);
        EXPECT_EQ(label(m, "text")->rightToLeft, c.rtl);
    }
}

TEST_F(Popups, ACoinAwardShowsAtOnceForOneAndAHalfSecondsAndReplacesNoMessage) {
    // Shown for 5 s, so that it is still the last message when the award has come and gone after
    // 1.5 s.
    engine::GameObject* m = zub::popmessage("Game reset.", 0, 0, nullptr, "all", 0, 0, 5);
    tick();
    commonclass::popcoins(4, 3, 2);
    engine::GameObject* c = zub::find("popcoins(Clone)");
    ASSERT_NE(c, nullptr);
    engine::Ref<engine::GameObject> ref(c);
    EXPECT_EQ(c->renderLayer(), 0);  // in the world, over the person
    tick();
    EXPECT_EQ(label(c, "text")->text, "4<size=0.1> </size><sprite=1>");
    // 1.5 s at 60 ticks per second is 90.
    EXPECT_EQ(ticksuntil([&] { return !ref; }), 90);  // 1.5 s from its first frame
    EXPECT_EQ(g.lastpopmessage.get(), m);
}

TEST_F(Popups, APopWhoseTextsComeAtItsStartIsNotDrawnBeforeThem) {
    // Made inside a tick, a pop is drawn once before it starts: it must not show its template.
    g.pts = 10;
    struct Case {
        const char* name;
        // A plain function pointer, so the two kinds of pop, made by different calls, can share
        // the checks below.
        void (*make)();
        const char* label;
        const char* text;
    } cases[] = {
        {"popcoins(Clone)", [] { commonclass::popcoins(4, 3, 2); }, "text",
         "4<size=0.1> </size><sprite=1>"},
        {"popscoremessage(Clone)", [] { commonclass::popscoremessage(3, 1.1f, 0, -0.3f); }, "txt2",
         "+120"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        engine::GameObject* pop = zub::find(c.name);
        ASSERT_NE(pop, nullptr);
        // Collected once and checked before and after the first tick, so it is the same renderers
        // that go from off to on.
        const auto renderers = pop->getComponentsInChildren<engine::Renderer>(true);
        ASSERT_FALSE(renderers.empty());
        for (const engine::Renderer* r : renderers)
            EXPECT_FALSE(r->enabled) << r->gameObject().name();
        // The first tick runs the pop's start, which fills in the text and turns the renderers on
        // together.
        tick();
        EXPECT_EQ(label(pop, c.label)->text, c.text);
        for (const engine::Renderer* r : renderers)
            EXPECT_TRUE(r->enabled) << r->gameObject().name();
    }
}

TEST_F(Popups, TheComboBannersPointsAndPraise) {
    g.pts = 10;
    struct Case {
        int num;
        int points;
        const char* praise;  // "" keeps the template's text
    } cases[] = {{0, 0, "$nice"},        {2, 60, "$nice"},        {3, 120, "$good"},
                 {4, 200, "$good"},      {16, 2720, "$amazing"},  {17, 3060, "$incredible"},
                 {9998, 999700020, "$incredible"}, {9999, 999900000, ""}, {-3, 0, "$nice"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        // Reset for each case, so that the sum below holds only this banner's points.
        g.score = 1000;
        commonclass::popscoremessage(c.num, 1.1f, 0, -0.3f);
        // By the end of this tick the new banner has replaced the previous case's, so the search
        // by name finds the right one.
        tick();
        engine::GameObject* b = zub::find("popscoremessage(Clone)");
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(g.score, 1000 + c.points);
        EXPECT_EQ(label(b, "txt2")->text, std::string("+").append(std::to_string(c.points)));
        EXPECT_EQ(popscoremessage::praisefor(c.num), c.praise);
        auto* term = b->transform().find("txt1")->gameObject().getComponent<engine::LocalizedLabel>();
        // A missing label component counts as an empty term, which is what the case of 9999
        // expects.
        EXPECT_EQ(term ? term->term : std::string(), c.praise);
        EXPECT_EQ(b->renderLayer(), 5);
    }
    // 10 * 1048576 * 1048577 is far beyond an int, so the result stops at INT_MAX instead of
    // wrapping round.
    EXPECT_EQ(popscoremessage::pointsfor(1 << 20), INT_MAX);
}

TEST_F(Popups, TwoCombosInOneFrameLeaveOneBannerAndLoseNoPoints) {
    g.pts = 10;
    g.score = 0;
    commonclass::popscoremessage(3, 1.1f, 0, -0.3f);  // 120
    commonclass::popscoremessage(4, 1.1f, 0, -0.3f);  // 200
    tick();
    EXPECT_EQ(live("popscoremessage(Clone)"), 1);
    // The score gets both awards, 120 + 200, although the first banner is replaced before it is
    // ever seen.
    EXPECT_EQ(g.score, 320);
    EXPECT_EQ(popups::lastcombo(), 200);
    tick(200);
    EXPECT_EQ(live("popscoremessage(Clone)"), 0);
    // The banner's end must not add its points a second time.
    EXPECT_EQ(g.score, 320);
}

TEST_F(Popups, TheMultiplierTextIsFilledNeverReadAsAFormat) {
    EXPECT_EQ(popmultiplier::textfor("x{0}!", 3), "x3!");
    // Only {0} is replaced; percent signs and other placeholders pass through unchanged, so a
    // translated text can't be misread as a format.
    EXPECT_EQ(popmultiplier::textfor("%s%n {1} x{0}", 3), "%s%n {1} x3");
    EXPECT_EQ(popmultiplier::textfor("no placeholder", 3), "no placeholder");
    g.multiplier = 4;
    zub::make("popmultiplier", 0, 1.2f, nullptr, "all", 0);
    tick();
    engine::GameObject* b = zub::find("popmultiplier(Clone)");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(label(b, "text")->text, "x4!");
    EXPECT_EQ(popups::lastkind(), "popmultiplier");
}

TEST_F(Popups, TheMultiplierBannerGrantsAchievementThreeOnlyIfTheMultiplierHeld) {
    for (int end : {1, 2}) {
        SCOPED_TRACE(end);
        g.achievements.assign(11, 0);
        g.multiplier = 2;
        engine::Ref<engine::GameObject> b(zub::make("popmultiplier", 0, 1.2f, nullptr, "all", 0));
        tick(60);
        // Changed while the banner is still up, so the result shows that the multiplier is judged
        // when the banner ends, not when it appears.
        g.multiplier = end;
        EXPECT_GT(ticksuntil([&] { return !b; }), 60);  // 1.6 s, the shrink, 0.15 s
        EXPECT_EQ(g.achievements[3], end >= 2 ? 1 : 0);
    }
}

TEST_F(Popups, TheStageClearMakesItsRainOnItsFiftiethFrameUnlessTheRunIsBackInTown) {
    for (int town : {0, 1}) {
        SCOPED_TRACE(town);
        g.bgnow = 12;
        g.spaceclearbonus = 150;
        engine::Ref<engine::GameObject> p(zub::make("popstageclear", 0, 0.4f, nullptr, "all", 0));
        tick(2);
        // The text carries the bonus from g, so g.spaceclearbonus is set before the pop is made.
        EXPECT_EQ(label(p.get(), "text")->text, " 150<size=0.17><sprite=3>");
        if (town) {
            // Only 22 ticks have run by now, so the return to town comes well before the fiftieth
            // frame.
            tick(20);
            g.bgnow = 1;
            tick(2);
            EXPECT_FALSE(p);
            // Goes past the frame on which the rain would have been made, to show that the removed
            // pop leaves nothing pending.
            tick(60);
            EXPECT_EQ(live("coinrain(Clone)"), 0);
        } else {
            // 62 ticks in all, safely beyond the fiftieth frame.
            tick(60);
            EXPECT_EQ(live("coinrain(Clone)"), 1);
            g.bgnow = 1;
            tick(2);
            EXPECT_FALSE(p);
            EXPECT_EQ(live("coinrain(Clone)"), 0);  // it goes with its pop
        }
    }
}

TEST_F(Popups, AHintOutsideOneToThreeKeepsTheTemplatesText) {
    struct Case {
        int idx;
        const char* term;
    } cases[] = {{1, "Tap enemies to attack"},
                 {3, "Don't let them get past you.\nEvery miss will cost you energy."},
                 {0, "Tap enemies to attack"},
                 {7, "Tap enemies to attack"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idx);
        engine::GameObject* h = zub::pophint(c.idx, 0, 0, nullptr, "all", 0, 0, 2);
        tick(2);
        auto* term = h->transform().find("text")->gameObject().getComponent<engine::LocalizedLabel>();
        // The template's own term is the same as hint 1's, so the case of 3 is the one that proves
        // a replacement; 0 and 7 fall back to the template.
        EXPECT_EQ(term->term, c.term);
        // A hint shows its text without the message box.
        EXPECT_FALSE(h->transform().find("box")->gameObject().activeSelf());
    }
}

}  // namespace
}  // namespace endtest
