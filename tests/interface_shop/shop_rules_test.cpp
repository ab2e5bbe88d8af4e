// The shop's rules on the real "shop" scene: the strip's selection and snap, buying and equipping
// per category with saving and achievements, the markers and the highlight, the presses that are
// ignored, the cheat, and the boxes whose names give no row.
#include <algorithm>
#include <any>
#include <limits>

#include "engine/text/rich_text_label.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "engine/ui/scroll_area.hpp"
#include "interface/itemscreen.hpp"
#include "interface/shopcoins.hpp"
#include "state/rules/commonclass.hpp"
#include "tests/interface_shop/shop_fixture.hpp"

namespace shoptest {
namespace {

// Shared steps for the scene tests. A test sets coins, owned rows and equipped rows in g before
// ready(), so the shop opens on them; after changing g later it calls refreshmarkers() or
// refreshhighlight() itself, since writing to g alone updates nothing on the screen.
class ShopRules : public ShopTest {
protected:
    /// The shop open on category 1 without the demonstration, its switch wait over and the
    /// strip at rest.
    void ready() {
        // With this count the shop opens without the demonstration, so the strip does not move by
        // itself while a test measures it.
        g.menuscrollingcount = 3;
        openshop();
        // Sixty ticks cover both the opening, which shows category 1 within about 25, and the wait
        // after it. While nopress is above zero a press is dropped, and a later itemclick() would
        // test nothing.
        tick(60);
        ASSERT_EQ(shop()->nopress, 0);
    }
    // Four ticks are enough for the new rows to appear, and the next sixty outlast the 20 frames
    // in which presses are ignored after a switch. A failed ASSERT here leaves only this helper,
    // not the calling test.
    void switchto(int category) {
        shop()->showcategory(category);
        tick(4);
        ASSERT_EQ(g.shopcategory, category);
        tick(60);
    }
    // World x of the strip's content; it falls as the strip is dragged to the left.
    float contentx() const { return zub::wx(shop()->content.get()); }
    // A missing object or label gives "(none)", so the comparison fails with a readable value
    // instead of a null access. picture() does the same for sprites.
    std::string text(const char* name) const {
        engine::GameObject* o = zub::find(name);
        auto* l = o ? o->getComponent<engine::RichTextLabel>() : nullptr;
        return l ? l->text : "(none)";
    }
    static std::string picture(engine::GameObject* o) {
        auto* s = o ? o->getComponent<engine::SpriteBase>() : nullptr;
        return s ? s->picture : "(none)";
    }
};

// The parser looks only at the digits, not at the size of the table: 46 is accepted although the
// last row is 45, and the box itself turns it down when it is enabled. Two groups of digits, no
// digits, or a number too large for an int are refused.
TEST(ShopNames, RowFromBoxNameTakesOneGroupOfDigits) {
    struct Case {
        const char* name;
        bool ok;
        int row;
    } cases[] = {
        {"itembox (0)", true, 0},
        {"itembox (17)", true, 17},
        {"itembox (45)", true, 45},
        {"itembox_7", true, 7},
        {"(3)", true, 3},
        {"itembox (46)", true, 46},
        {"itembox", false, 0},
        {"itembox ()", false, 0},
        {"itembox (1 7)", false, 0},
        {"item2box (3)", false, 0},
        {"itembox (99999999999999)", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at -1 shows that an accepted name really writes the row, also when that row is
        // 0.
        int row = -1;
        EXPECT_EQ(itembox::rowfromname(c.name, row), c.ok);
        if (c.ok) {
            EXPECT_EQ(row, c.row);
        }
    }
}

// The categories hold 16, 26 and 4 rows, so they start at 0, 16 and 42 and end at 45. The cases
// sit on both sides of each border; a row outside the table gives category 0, and an unknown
// category gives first row 0.
TEST(ShopNames, CategoriesFollowTheTableCounts) {
    StateRecord::reset();
    struct Case {
        int row, category;
    } cases[] = {{-1, 0}, {0, 1}, {15, 1}, {16, 2}, {41, 2}, {42, 3}, {45, 3}, {46, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(UIshop::categoryof(c.row), c.category);
    }
    EXPECT_EQ(UIshop::firstrowof(1), 0);
    EXPECT_EQ(UIshop::firstrowof(2), 16);
    EXPECT_EQ(UIshop::firstrowof(3), 42);
    EXPECT_EQ(UIshop::firstrowof(4), 0);
}

// Follows the opening in time: after 2 ticks no category is shown yet (-1), and by tick 24
// category 1 is open with its first row selected. There are 26 boxes because the largest category,
// rows 16 to 41, needs that many.
TEST_F(ShopRules, OpeningShowsCategoryOneAfterADemonstrationUntilTheFirstTouch) {
    loadscene("shop");
    tick(2);
    EXPECT_EQ(g.shopcategory, -1);
    EXPECT_EQ(shop()->itemboxes.size(), 26u);
    EXPECT_NEAR(shop()->itemspacing, 1.2f, 1e-4f);
    tick(22);
    EXPECT_EQ(g.shopcategory, 1);
    EXPECT_EQ(g.selecteditem, 0);
    EXPECT_EQ(text("itemname"), "Coach");
    // Rows 0..15 on boxes 0..15; the rest are off.
    for (int i = 0; i < 26; ++i) {
        engine::GameObject* b = shop()->itemboxes[static_cast<size_t>(i)].get();
        SCOPED_TRACE(i);
        EXPECT_EQ(b->activeInHierarchy(), i < 16);
    }
    // The demonstration carries the strip to the left and back.
    const float start = contentx();
    // Sampled on the way out: the strip has to be more than 3 units left of its start by now,
    // before it turns back.
    tick(60);
    EXPECT_LT(contentx(), start - 3.f);
    // The first touch stops it where it is.
    input->queuePointerDown(windowpx({2.5f, -1.5f}));
    // The press needs to be handled before the position is read; otherwise the last step of the
    // demonstration would count as movement after the touch.
    tick(2);
    const float stopped = contentx();
    tick(30);
    EXPECT_FLOAT_EQ(contentx(), stopped);
    EXPECT_TRUE(shop()->udatouch);
    input->queuePointerUp();
    tick();
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(ShopRules, DraggingSelectsTheBoxOnTheCentreLineAndReleaseSnapsOntoIt) {
    ready();
    const float spacing = shop()->itemspacing;
    // Untouched, the strip rests with box 0 just right of the centre line.
    EXPECT_NEAR(contentx(), 0.f, 1e-3f);
    EXPECT_NEAR(zub::wx(&box(0)->gameObject()), 0.56f, 1e-3f);
    // The drag is 3 * 1.2 + 0.8 = 4.4 units to the left. Box 3 starts at 0.56 + 3.6 = 4.16 and
    // ends near -0.24, while box 4 ends near 0.96, so box 3 is the one closest to the centre line.
    drag({1.5f, -0.3f}, {1.5f - 3 * spacing - 0.8f, -0.3f});
    EXPECT_EQ(g.selecteditem, 3);
    EXPECT_EQ(text("itemname"), "Principal Tarsk");
    EXPECT_EQ(text("itemdescription"), "School mini-game");
    EXPECT_GT(shop()->nopress, 0);
    // Nine frames after the last scroll event the strip moves onto the selected box.
    tick(90);
    // Box 3 rests on the centre line when the content has moved by its whole starting offset:
    // -(0.56 + 3.6) = -4.16.
    EXPECT_NEAR(contentx(), -0.56f - 3 * spacing, 1e-3f);
    EXPECT_EQ(shop()->centerbox, 3);
    EXPECT_NEAR(zub::wx(&box(3)->gameObject()), 0.f, 1e-3f);
    EXPECT_NEAR(zub::scaleX(&box(3)->gameObject()), 1.1f, 1e-4f);
    EXPECT_NEAR(zub::scaleX(&box(0)->gameObject()), 0.85f, 1e-4f);
    // Centring row 3 counts towards skipping the demonstration.
    EXPECT_EQ(g.menuscrollingcount, 4);
    // Another category: the grown box comes back small with its new row.
    switchto(3);
    // Boxes are reused between categories. Row 45 is the fourth row of category 3 and so lands on
    // the box that carried row 3 and was grown to 1.1; it must be back at 0.85, with the first
    // row, 42, grown instead.
    EXPECT_NEAR(zub::scaleX(&box(45)->gameObject()), 0.85f, 1e-4f);
    EXPECT_NEAR(zub::scaleX(&box(42)->gameObject()), 1.1f, 1e-4f);
}

// One press on one row: the state before it and everything expected after it. The text in what
// becomes the test's name, so it has to be unique and made of letters, digits and underscores.
struct BuyCase {
    const char* what;
    int category, row, coins;
    bool ownedbefore;
    int coinsafter;
    bool ownedafter;
    // Given in each case, also when the press equips nothing; then they are the starting values,
    // 16 and 42.
    int character, scenery;  // equipped afterwards
    // The stored random lists are dropped only when the press changes the worn character; pressing
    // the character already worn keeps them.
    bool bagsdropped, popmessage;
};

class ShopBuy : public ShopRules, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(ShopBuy, BuyAndEquipRulesPerCategory) {
    const BuyCase& c = GetParam();
    g.coins = c.coins;
    // Ownership has to be in place before the shop opens, so that the boxes are set up with it.
    if (c.ownedbefore) g.itempaid[static_cast<size_t>(c.row)] = 1;
    ready();
    if (c.category != 1) switchto(c.category);
    // Filled after the opening and the switch, so only the press below can be what empties it.
    g.randomlisting["bag"] = std::any(std::vector<int>{1, 2, 3});
    // Counted just before the press, so that sounds from the opening or the switch do not matter.
    // Each press that is accepted clicks once, even one that is refused for lack of coins.
    const int clicks = log.count("Sound zclick ");
    shop()->itemclick(c.row);
    tick();
    EXPECT_EQ(g.coins, c.coinsafter);
    EXPECT_EQ(g.itempaid[static_cast<size_t>(c.row)] == 1, c.ownedafter);
    EXPECT_EQ(g.chosencharacter, c.character);
    EXPECT_EQ(g.chosenbackground, c.scenery);
    EXPECT_EQ(g.randomlisting.empty(), c.bagsdropped);
    EXPECT_EQ(log.count("Sound zclick "), clicks + 1);
    const auto pops = popmessages();
    // Has to be an ASSERT, because pops[0] is read below.
    ASSERT_EQ(pops.size(), c.popmessage ? 1u : 0u);
    if (c.popmessage) {
        // The short-of-coins term, at the centre, no parent, on "all" order 100, 2 s at once.
        EXPECT_EQ(pops[0].message, "$not_enough_coins");
        EXPECT_FLOAT_EQ(pops[0].position.x, 0.f);
        EXPECT_FLOAT_EQ(pops[0].position.y, 0.f);
        EXPECT_FALSE(pops[0].hasparent);
        EXPECT_EQ(pops[0].sortinglayer, "all");
        EXPECT_EQ(pops[0].sortingorder, 100);
        EXPECT_FLOAT_EQ(pops[0].delay, 0.f);
        EXPECT_FLOAT_EQ(pops[0].waktu, 2.f);
    }
    // What the shop changed is what the save holds; a press that changes nothing saves nothing.
    engine::SaveStore& s = engine::saveStore();
    // True for a new purchase and for an owned row of categories 2 and 3, including the character
    // already worn, which is saved again. An owned bonus row and a refused purchase leave the
    // store without a "coins" key.
    if (c.ownedafter && (!c.ownedbefore || c.category != 1)) {
        // The default of -1 tells a missing key from a bank saved as 0, which several cases
        // expect.
        EXPECT_EQ(s.getInt("coins", -1), c.coinsafter);
        EXPECT_EQ(s.getIntArray("itempaid").at(static_cast<size_t>(c.row)), 1);
        EXPECT_EQ(s.getInt("chosencharacter"), c.character);
        EXPECT_EQ(s.getInt("chosenbackground"), c.scenery);
    } else {
        EXPECT_FALSE(s.has("coins"));
    }
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// The prices are tested at their edges: row 0 costs 100 and is bought with exactly 100, leaving 0;
// row 1 costs 300 and is refused at 299; row 41 is refused at 33999. Row 17 costs 10000, so 10500
// leaves 500. Owned rows of categories 2 and 3 are equipped even with few or no coins, and the
// bank stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Rows, ShopBuy,
    ::testing::Values(
        BuyCase{"bonus_row_bought_with_exactly_its_price", 1, 0, 100, false, 0, true, 16, 42, false,
                false},
        BuyCase{"owned_bonus_row_only_sounds", 1, 1, 5000, true, 5000, true, 16, 42, false, false},
        BuyCase{"bonus_row_short_by_one_coin", 1, 1, 299, false, 299, false, 16, 42, false, true},
        BuyCase{"character_bought_and_worn", 2, 17, 10500, false, 500, true, 17, 42, true, false},
        BuyCase{"owned_character_worn", 2, 20, 0, true, 0, true, 20, 42, true, false},
        BuyCase{"the_worn_character_again", 2, 16, 0, true, 0, true, 16, 42, false, false},
        BuyCase{"character_short_of_coins", 2, 41, 33999, false, 33999, false, 16, 42, false, true},
        BuyCase{"scenery_bought_and_used", 3, 43, 50000, false, 0, true, 16, 43, false, false},
        BuyCase{"owned_scenery_used", 3, 44, 7, true, 7, true, 16, 44, false, false}),
    [](const ::testing::TestParamInfo<BuyCase>& i) { return std::string(i.param.what); });

// Buying a character also wears it, so one press has to change three things: the new box's button,
// the picture on the box worn before, and the parent of the highlight.
TEST_F(ShopRules, ABoughtBoxTurnsToItsEquipButtonWithAGlowAndTheBoughtFeatureApplies) {
    g.coins = 10000;
    ready();
    switchto(2);
    itembox* b = box(17);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->buttonprice->activeSelf());
    EXPECT_FALSE(b->buttonequipt->activeSelf());
    EXPECT_EQ(b->txt->text, "<sprite=3>10000");
    shop()->itemclick(17);
    tick(2);
    EXPECT_FALSE(b->buttonprice->activeSelf());
    EXPECT_TRUE(b->buttonequipt->activeSelf());
    // Two pictures tell the owned boxes apart: "button_equipt" is on the worn character and
    // "button_equipt2" on one that is owned but not worn, here row 16.
    EXPECT_EQ(picture(b->buttonequipt.get()), "button_equipt");
    EXPECT_EQ(picture(box(16)->buttonequipt.get()), "button_equipt2");
    EXPECT_NE(zub::find("fxglow(Clone)"), nullptr);
    EXPECT_EQ(zub::find("fxglow(Clone)")->transform().parent(), &b->transform());
    // The highlight follows the worn character.
    EXPECT_EQ(shop()->hilite->transform().parent(), &b->transform());
    // The glow is a temporary clone under the box and has to remove itself within these ticks.
    tick(60);
    EXPECT_EQ(zub::find("fxglow(Clone)"), nullptr);
}

TEST_F(ShopRules, ABoughtBonusRowAppliesItsFeature) {
    g.coins = 800;
    ready();
    // No tick follows, so the feature has to be added inside the press itself, both to the list
    // and as the newest bonus.
    shop()->itemclick(3);
    EXPECT_TRUE(std::find(g.bonustype.begin(), g.bonustype.end(), "bonus8") != g.bonustype.end());
    EXPECT_EQ(g.newbonus.value_or(""), "bonus8");
}

TEST_F(ShopRules, TheBoxGreysAndItsMarkerFollowsTheCoins) {
    // One coin short of row 0's price of 100, and that row is the cheapest reason for a marker
    // here.
    g.coins = 99;
    ready();
    tick();
    itembox* b = box(0);
    EXPECT_TRUE(b->greyed);
    EXPECT_EQ(picture(b->buttonprice.get()), "buttongrey");
    EXPECT_FALSE(b->exclamation->activeSelf());
    EXPECT_FALSE(shop()->exclamation1->activeSelf());
    g.coins = 100;
    // The category markers change inside this call, while the box's own grey state and picture are
    // given two ticks to follow.
    shop()->refreshmarkers();
    tick(2);
    EXPECT_FALSE(b->greyed);
    EXPECT_EQ(picture(b->buttonprice.get()), "buttongreen");
    EXPECT_TRUE(b->exclamation->activeSelf());
    EXPECT_TRUE(shop()->exclamation1->activeSelf());
    EXPECT_FALSE(shop()->exclamation2->activeSelf());
    EXPECT_FALSE(shop()->exclamation3->activeSelf());
    // The coin label shows the bank.
    EXPECT_EQ(shop()->coindisplay->txt->text, "<sprite=2>100");
    // Enough for at least one row still unowned in categories 2 and 3, so their markers turn on
    // too, without waiting for a tick.
    g.coins = 50000;
    shop()->refreshmarkers();
    EXPECT_TRUE(shop()->exclamation2->activeSelf());
    EXPECT_TRUE(shop()->exclamation3->activeSelf());
}

TEST_F(ShopRules, PurchasesUnlockTheirAchievements) {
    g.coins = 100000;
    ready();
    struct Case {
        int row, achievement;
    } cases[] = {{1, 0}, {0, 1}, {3, 4}, {12, 8}};
    // The list grows with each purchase and is compared whole, so an unlock at a wrong index fails
    // as well as a missing one.
    std::vector<int> expected(11, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        tick(30);
        shop()->itemclick(c.row);
        // Achievement 0 stands for "none" in the table: buying row 1 leaves entry 0 at 0. That is
        // why four purchases end in three notifications.
        expected[static_cast<size_t>(c.achievement)] = c.achievement ? 1 : 0;
        EXPECT_EQ(g.achievements, expected);
    }
    tick();
    EXPECT_EQ(g.notifications.size(), 3u);
}

// With rows 0 to 44 owned, only row 45 is left. Its price of 70000 takes the whole bank, and the
// last achievement in the list, index 10, depends on all 46 rows being owned.
TEST_F(ShopRules, BuyingTheLastMissingRowSellsTheShopOut) {
    g.itempaid.assign(46, 1);
    g.itempaid[45] = 0;
    g.coins = 70000;
    ready();
    switchto(3);
    shop()->itemclick(45);
    EXPECT_EQ(owned(), 46);
    EXPECT_EQ(g.achievements[10], 1);
    EXPECT_EQ(g.coins, 0);
}

TEST_F(ShopRules, PressesAreIgnoredBeforeTheFirstCategoryDuringASwitchAndWhileDragging) {
    g.coins = 100000;
    // ready() cannot be used here, because it waits past the very moment at which the first
    // presses must be made.
    g.menuscrollingcount = 3;
    loadscene("shop");
    tick(3);
    // The scene's boxes carry their own rows before the first category opens.
    shop()->itemclick(5);
    shop()->showcategory(2);
    // Two rows are owned from the start, so a count of 2 means that the press bought nothing.
    EXPECT_EQ(owned(), 2);
    EXPECT_FALSE(shop()->switching());
    tick(25);
    EXPECT_EQ(g.shopcategory, 1);

    // Within 20 frames of a switch.
    tick(60);
    shop()->showcategory(3);
    tick(10);
    EXPECT_EQ(g.shopcategory, 3);
    shop()->itemclick(43);
    EXPECT_EQ(owned(), 2);
    // With the 10 ticks above this makes 30 since the switch, past the 20 frames, and the same
    // press now buys.
    tick(20);
    shop()->itemclick(43);
    EXPECT_EQ(owned(), 3);

    // While the strip is dragged the scroll events keep presses off.
    input->queuePointerDown(windowpx({1.f, -0.3f}));
    // The press gets a tick of its own before the moves, so that they arrive as a drag of a
    // pointer already down.
    tick();
    for (int i = 1; i <= 6; ++i) {
        input->queuePointerMove(windowpx({1.f - 0.1f * i, -0.3f}));
        tick();
    }
    EXPECT_GT(shop()->nopress, 0);
    // Made before the pointer is released, while the scroll events still renew the wait.
    shop()->itemclick(44);
    EXPECT_EQ(owned(), 3);
    input->queuePointerUp();
    tick();
}

// The first request wins and those made while it is pending are dropped, not queued. Otherwise the
// rows of one category could end up on boxes counted for another.
TEST_F(ShopRules, TwoCategoryPressesInOneFrameRunOneSwitch) {
    ready();
    shop()->showcategory(3);
    shop()->showcategory(2);
    shop()->showcategory2();
    EXPECT_TRUE(shop()->switching());
    tick(5);
    // The first press's switch, whole: its rows on its boxes, the rest off.
    EXPECT_EQ(g.shopcategory, 3);
    EXPECT_EQ(shop()->startindex, 42);
    EXPECT_EQ(shop()->itemcount, 4);
    int active = 0;
    for (auto& b : shop()->itemboxes)
        active += b->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(active, 4);
    EXPECT_NE(box(45), nullptr);
    // Row 16 opens category 2; no box may carry it, which shows that the dropped requests left
    // nothing behind.
    EXPECT_EQ(box(16), nullptr);
    EXPECT_EQ(g.selecteditem, 42);
    EXPECT_EQ(text("itemname"), "Neighborhood");
    EXPECT_FALSE(shop()->switching());
    // Pressing the shown category changes nothing; another one switches again.
    shop()->showcategory(3);
    EXPECT_FALSE(shop()->switching());
    shop()->showcategory(2);
    tick(5);
    EXPECT_EQ(g.shopcategory, 2);
    EXPECT_EQ(text("itemname"), "Zimbler");
}

TEST_F(ShopRules, TheHighlightSitsUnderTheEquippedBoxOrHides) {
    g.itempaid[44] = 1;
    g.chosenbackground = 44;
    ready();
    // Category 1 has no equipped row, so there is no box to put the highlight under.
    EXPECT_FALSE(shop()->hilite->activeSelf());
    switchto(3);
    EXPECT_TRUE(shop()->hilite->activeInHierarchy());
    EXPECT_EQ(shop()->hilite->transform().parent(), &box(44)->transform());
    EXPECT_FLOAT_EQ(zub::x(shop()->hilite.get()), 0.f);
    // No box for the equipped row: hidden, not left under the last one.
    g.chosenbackground = 45;
    // Switching the box off leaves row 45 chosen but without a usable box, and the highlight must
    // not stay under row 44.
    box(45)->gameObject().setActive(false);
    shop()->refreshhighlight();
    EXPECT_FALSE(shop()->hilite->activeSelf());
    switchto(2);
    EXPECT_EQ(shop()->hilite->transform().parent(), &box(16)->transform());
    switchto(1);
    EXPECT_FALSE(shop()->hilite->activeSelf());
}

TEST_F(ShopRules, BoxesWhoseNamesGiveNoShopRowSwitchOffQuietly) {
    ready();
    for (const char* name : {"itembox", "itembox (46)", "itembox (1 2)"}) {
        SCOPED_TRACE(name);
        engine::GameObject* o = shop()->itemboxes[5].get();
        // A box reads its name when it is enabled, so the rename only counts after going off and
        // on again. The log is cleared in between, so the line found below belongs to this name.
        o->setActive(false);
        o->setName(name);
        log.clear();
        o->setActive(true);
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->getComponent<itembox>()->idx, -1);
        EXPECT_TRUE(log.contains("names no shop row"));
        tick(3);
    }
    // Its buttons do nothing.
    shop()->itemboxes[5]->getComponent<itembox>()->clicked();
    EXPECT_EQ(owned(), 2);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(ShopRules, TheHiddenCoinButtonPaysOnlyWithCheatsAndSaturates) {
    ready();
    // Without cheats the presses are not even counted, so they cannot be saved up for later.
    for (int i = 0; i < 10; ++i)
        shop()->cheat();
    EXPECT_EQ(g.coins, 0);
    EXPECT_EQ(shop()->cheatcount, 0);
    g.usecheats = true;
    // Every fifth press pays 250000: four give nothing and the next one pays.
    for (int i = 0; i < 4; ++i)
        shop()->cheat();
    EXPECT_EQ(g.coins, 0);
    shop()->cheat();
    EXPECT_EQ(g.coins, 250000);
    EXPECT_TRUE(shop()->exclamation3->activeSelf());
    // Adding 250000 here would overflow an int; the bank has to stop at the maximum instead.
    g.coins = std::numeric_limits<int>::max() - 10;
    for (int i = 0; i < 5; ++i)
        shop()->cheat();
    EXPECT_EQ(g.coins, std::numeric_limits<int>::max());
    // The scene's hidden button reaches it.
    for (int i = 0; i < 5; ++i)
        tap({-2.64f, -1.5f});
    // The count is not reset by a payout: 5 + 5 presses by call and 5 by tap make 15.
    EXPECT_EQ(shop()->cheatcount, 15);
}

TEST_F(ShopRules, ATapOnABoxButtonBuysThroughTheScene) {
    g.coins = 100;
    ready();
    tap(buttonof(0));
    EXPECT_EQ(g.coins, 0);
    EXPECT_EQ(g.itempaid[0], 1);
    // The second tap finds it owned: nothing bought twice.
    tick(30);
    tap(buttonof(0));
    EXPECT_EQ(g.coins, 0);
    // The two rows owned from the start and row 0.
    EXPECT_EQ(owned(), 3);
    // Play leaves through the scene change with the screen's buttons off (applied at the end
    // of the tick, which this test does not reach).
    shop()->playagain();
    for (const char* b : {"buttonhome", "buttonplay", "buttonbonus"})
        EXPECT_FALSE(zub::find(b)->getComponent<engine::BoxCollider2D>()->enabled()) << b;
}

// The screen takes the selected row into idx when it starts and sets the selection to -1 when it
// is destroyed, so no old row is left selected.
TEST_F(ShopRules, ItemScreenShowsTheSelectedRowAndClearsTheSelection) {
    ready();
    g.selecteditem = 12;
    engine::GameObject* o = engine::GameObject::create("itemscreen");
    auto* s = o->addComponent<itemscreen>();
    tick();
    EXPECT_EQ(s->idx, 12);
    zub::kill(o);
    EXPECT_EQ(g.selecteditem, -1);
}

}  // namespace
}  // namespace shoptest
