/*
 * Shows the shop as a strip of reusable boxes, one category at a time. Items are rows in the
 * parallel lists of g, with the categories' rows lying one after another, so a row number alone
 * gives its category. switchto renames the boxes to the rows of the opened category; loop then
 * selects whichever box is at the centre, and itemclick buys or equips a row. switching_ and
 * g.shopcategory keep presses out until a category is ready, and nopress counts down the frames in
 * which clicks are ignored after scrolling.
 */
#include "interface/UIshop.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/core/game_object.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/tween/tween_api.hpp"
#include "engine/ui/scroll_area.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_music.hpp"
#include "framework/zub_popups.hpp"
#include "framework/zub_random.hpp"
#include "framework/zub_scene.hpp"
#include "framework/zub_screen.hpp"
#include "framework/zub_sound.hpp"
#include "interface/itembox.hpp"
#include "interface/shopcoins.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"

ENGINE_DEFINE_TYPE(UIshop, "UIshop") {
    t.field("nopress", &UIshop::nopress);
    t.field("coinnow", &UIshop::coinnow);
    t.field("centerbox", &UIshop::centerbox);
    t.field("cheatcount", &UIshop::cheatcount);
    t.field("startindex", &UIshop::startindex);
    t.field("itemcount", &UIshop::itemcount);
    t.field("udatouch", &UIshop::udatouch);
    t.field("itemspacing", &UIshop::itemspacing);
    t.field("hilite", &UIshop::hilite);
    t.field("coindisplay", &UIshop::coindisplay);
    t.field("scrollarea", &UIshop::scrollarea);
    t.field("NotEnoughCoins", &UIshop::NotEnoughCoins);
    t.method("showcategory1", &UIshop::showcategory1);
    t.method("showcategory2", &UIshop::showcategory2);
    t.method("showcategory3", &UIshop::showcategory3);
    t.method("home", &UIshop::home);
    t.method("playagain", &UIshop::playagain);
    t.method("itemclick", &UIshop::itemclick);
    t.method("cheat", &UIshop::cheat);
    t.method("onscrolling", &UIshop::onscrolling);
}

namespace {

constexpr int kMaxBoxes = 100;
constexpr int kCheatCoins = 250000;
// World x of the content that puts its first box on the centre line.
constexpr float kFirstBoxOffset = 0.56f;
// Content length beyond the last box's local x.
constexpr float kContentTail = 4.7f;

int rows() {
    return static_cast<int>(g.itemprice.size());
}

// The sum is a count because an owned row holds 1 in itempaid and the others 0.
int ownedcount() {
    return std::accumulate(g.itempaid.begin(), g.itempaid.end(), 0);
}

// Entry 0 of itemcategorycount is not a category: they are numbered from 1, hence the minus one.
int shopcategories() {
    return static_cast<int>(g.itemcategorycount.size()) - 1;
}

}  // namespace

// Adds up the sizes of the categories before this one. With sizes 4, 3 and 5 for categories 1 to
// 3, category 3 starts at row 4 + 3 = 7. An unknown category gives 0, which is also the first row
// of category 1, so callers check the number first.
int UIshop::firstrowof(int category) {
    if (category < 1 || category > shopcategories()) return 0;
    int first = 0;
    for (int c = 1; c < category; ++c)
        first += g.itemcategorycount[static_cast<size_t>(c)];
    return first;
}

// The reverse of firstrowof: the first category whose running end lies above the row. With sizes
// 4, 3 and 5 the ends are 4, 7 and 12, so row 6 is in category 2 and row 7 in category 3. Negative
// rows and rows past the end give 0.
int UIshop::categoryof(int row) {
    if (row < 0) return 0;
    int end = 0;
    for (int c = 1; c <= shopcategories(); ++c) {
        end += g.itemcategorycount[static_cast<size_t>(c)];
        if (row < end) return c;
    }
    return 0;
}

void UIshop::awaken() {
    zub::cekscreenextents();
}

void UIshop::started() {
    zub::stoploop("zhelicopter");
    zub::pausegame(false);
    zub::fadescreen(0.02f, "#FFFFFF");

    cheatcount = 0;
    udatouch = false;
    // The markers may start hidden: looked up under their buttons, which are shown.
    auto marker = [](const char* button) -> engine::GameObject* {
        engine::GameObject* b = zub::find(button);
        engine::Transform* t = b ? b->transform().find("exclamation") : nullptr;
        return t ? &t->gameObject() : nullptr;
    };
    exclamation1 = marker("buttonbonus");
    exclamation2 = marker("buttoncharacter");
    exclamation3 = marker("buttonscenery");
    // The spacing is measured while the boxes still carry the scene's names; switchto renames them
    // later. centeron relies on it to find each box's place.
    engine::GameObject* box0 = zub::find("itembox (0)");
    engine::GameObject* box1 = zub::find("itembox (1)");
    itemspacing = box0 && box1 ? zub::x(box1) - zub::x(box0) : 0.f;
    if (itemspacing == 0.f)
        zub::trace("UIshop: no boxes 'itembox (0)' and 'itembox (1)' to space by");
    content = zub::find("Content");
    auto label = [](const char* name) -> engine::RichTextLabel* {
        engine::GameObject* o = zub::find(name);
        return o ? o->getComponent<engine::RichTextLabel>() : nullptr;
    };
    itemname = label("itemname");
    itemdescription = label("itemdescription");
    if (auto* l = itemname.get()) l->setText("");
    if (auto* l = itemdescription.get()) l->setText("");
    // A value that differs from the real coin count, so the first loop fills the coin display.
    coinnow = -999;

    itemboxes.clear();
    // Boxes are collected in number order up to the first gap, so a missing "itembox (5)" ends the
    // list at five boxes.
    for (int i = 0; i < kMaxBoxes; ++i) {
        engine::GameObject* box = zub::find("itembox (" + std::to_string(i) + ")");
        if (!box) break;
        itemboxes.emplace_back(box);
    }

    if (engine::ScrollArea* area = scrollarea.get())
        scrolled_ = area->scrolled.connect([this](engine::ScrollArea&) { onscrolling(); });
    // Means that no category is open yet: showcategory and itemclick ignore presses, and
    // refreshhighlight hides the highlight.
    g.shopcategory = -1;
    refreshmarkers();
    refreshhighlight();
    engine::startRoutine(*this, opening());
}

engine::Routine UIshop::opening() {
    co_await engine::waitRealSeconds(0.3);
    // switchto expects its caller to have set this and clears it itself at the end; showcategory
    // does the same.
    switching_ = true;
    co_await switchto(1);
}

void UIshop::onDisable() {
    // A switch stopped half-way must not keep the buttons locked out.
    switching_ = false;
}

void UIshop::showcategory(int category) {
    zub::playbuttonsfx();
    if (category < 1 || category > shopcategories()) {
        zub::trace("UIshop: no shop category " + std::to_string(category));
        return;
    }
    // Before the first category has opened a press would be overridden by the opening.
    if (g.shopcategory < 1 || switching_ || category == g.shopcategory) return;
    switching_ = true;
    engine::startRoutine(*this, switchto(category));
}

// Works over several frames: reset the strip and hide all boxes, then name and show the needed
// ones, then move the strip. The caller must pass a valid category, as the size lookup is not
// checked here.
engine::Routine UIshop::switchto(int category) {
    co_await engine::nextFrame();
    g.shopcategory = category;
    centerbox = -1;
    engine::GameObject* strip = content.get();
    // A demonstration still running would carry on over the new boxes.
    if (strip) engine::tween::killTweensOf(*strip);
    if (engine::ScrollArea* area = scrollarea.get()) area->setValue(0.f);
    nopress = 20;  // after the scroll value: its scroll event would shorten the wait
    startindex = firstrowof(category);
    itemcount = g.itemcategorycount[static_cast<size_t>(category)];
    // Shows the first row's texts at once, without waiting for loop to find a box at the centre.
    select(startindex);
    for (auto& ref : itemboxes)
        if (engine::GameObject* box = ref.get()) box->setActive(false);
    co_await engine::nextFrame();

    float length = 0.f;
    if (itemcount > static_cast<int>(itemboxes.size()))
        zub::trace("UIshop: " + std::to_string(itemboxes.size()) + " boxes for " +
                   std::to_string(itemcount) + " rows; the rest are not shown");
    for (int i = 0; i < itemcount && i < static_cast<int>(itemboxes.size()); ++i) {
        engine::GameObject* box = itemboxes[static_cast<size_t>(i)].get();
        if (!box) continue;
        // The name carries the row, not the box's place: with startindex 7 the first box becomes
        // "itembox (7)". refreshhighlight looks boxes up by this name, so it has to run after the
        // loop.
        box->setName("itembox (" + std::to_string(startindex + i) + ")");
        box->setActive(true);
        // Overwritten by each box, so the last one shown decides: at local x 20 the content is
        // 24.7 long.
        length = zub::x(box) + kContentTail;
        if (engine::ScrollArea* area = scrollarea.get()) area->contentLength = length;
    }
    refreshhighlight();
    co_await engine::nextFrame();

    strip = content.get();
    if (strip) {
        engine::Transform& t = strip->transform();
        // A player who has already touched the strip, or whose menuscrollingcount is above 2, gets
        // a short slide in from -1 instead of the long demonstration.
        if (udatouch || g.menuscrollingcount > 2) {
            engine::tween::killTweensOf(*strip);
            zub::x(&t, -1.f);
            engine::tween::localMoveAxisTo(t, engine::Axis::X, 0.f, 0.3f)
                .setEase(engine::Ease::OutQuad);
            engine::tween::localMoveAxisTo(t, engine::Axis::X, 0.f, 0.5f)
                .setEase(engine::Ease::OutQuad)
                .setDelay(0.4f);
        } else {
            // Moves the strip by a relative distance and back, 2 s each way. With screenwid 10,
            // hscreenwid 5 and length 24.7 that is -9.7, so it runs to the left and returns.
            engine::tween::moveAxisTo(t, engine::Axis::X, g.screenwid - length + g.hscreenwid, 2.f)
                .setRelative(true)
                .setEase(engine::Ease::InOutQuad)
                .setLoops(2, engine::LoopType::Yoyo);
        }
    }
    switching_ = false;
}

void UIshop::loop() {
    zub::cekinput();
    nopress = std::max(nopress - 1, 0);
    // nopress passes 1 on its way to 0, so this is the moment when scrolling has been quiet long
    // enough to centre the selected box. selecteditem is a row and centeron wants a place on the
    // strip: row 9 with startindex 7 is place 2. centerbox keeps a place already centred from
    // being moved again.
    if (g.mousepress == 0 && udatouch && nopress == 1) {
        const int k = g.selecteditem - startindex;
        if (centerbox != k) centeron(k);
    }
    // The first touch ends the demonstration. udatouch then stays true until started runs again,
    // so later categories use the short slide.
    if (g.mousepress >= 1 && !udatouch) {
        udatouch = true;
        if (engine::GameObject* strip = content.get()) engine::tween::killTweensOf(*strip);
    }
    if (g.coins != coinnow) {
        if (shopcoins* c = coindisplay.get()) c->setvalue(g.coins);
        coinnow = g.coins;
    }
    for (auto& ref : itemboxes) {
        engine::GameObject* box = ref.get();
        // Boxes switched off for this category keep their places; they are not on the strip.
        if (!box || !box->activeInHierarchy()) continue;
        // Half a unit either side of world x 0 counts as the centre; the first such box whose row
        // is not yet selected becomes the selection. select changes only the row and the texts, so
        // the strip is not disturbed while it moves.
        if (std::fabs(zub::wx(box)) > 0.5f) continue;
        itembox* ib = box->getComponent<itembox>();
        if (!ib || ib->idx < 0 || ib->idx == g.selecteditem) continue;
        select(ib->idx);
        break;
    }
}

void UIshop::onscrolling() {
    // Each scroll event restarts the wait, so the centring in loop and the clicks in itemclick
    // hold off until the strip has settled.
    nopress = 10;
    // A drag takes the strip from any move still running, so it stays under the finger.
    engine::ScrollArea* area = scrollarea.get();
    // Only a drag stops the tweens; a scroll event without one must leave them running.
    if (area && area->isDragging())
        if (engine::GameObject* strip = content.get()) engine::tween::killTweensOf(*strip);
}

// Slides the strip so that place k lands on the centre line. With a spacing of 3, place 2 needs
// world x -0.56 - 6 = -6.56. Places outside the open category are ignored.
void UIshop::centeron(int k) {
    if (k < 0 || k >= itemcount) return;
    engine::GameObject* strip = content.get();
    if (!strip) return;
    engine::tween::killTweensOf(*strip);
    engine::tween::moveAxisTo(strip->transform(), engine::Axis::X,
                              -kFirstBoxOffset - itemspacing * static_cast<float>(k), 0.5f);
    centerbox = k;
}

void UIshop::select(int row) {
    if (row < 0 || row >= rows()) return;
    g.selecteditem = row;
    const size_t r = static_cast<size_t>(row);
    if (auto* l = itemname.get()) l->setText(engine::Localization::translate(g.itemname[r]));
    if (auto* l = itemdescription.get())
        l->setText(engine::Localization::translate(g.itemdescription[r]));
}

void UIshop::itemclick(int row) {
    if (nopress > 0) return;
    // Until the first category opens the boxes still carry the scene's own rows.
    if (g.shopcategory < 1) return;
    if (row < 0 || row >= rows()) {
        zub::trace("UIshop: itemclick of row " + std::to_string(row) + ", not a shop row");
        return;
    }
    // A click on a box off the centre selects and centres it, and the same click goes on to buy or
    // equip it.
    if (row != g.selecteditem) {
        select(row);
        centeron(row - startindex);
    }
    const size_t r = static_cast<size_t>(row);
    const int category = categoryof(row);
    // An owned row does something only if it is a character or a scenery; owned rows of other
    // categories just play the click.
    if (g.itempaid[r] != 1) {
        if (g.coins >= g.itemprice[r])
            buy(row);
        else
            // The term itself, so the message follows a language change while it shows.
            zub::popmessage(NotEnoughCoins, 0, 0, nullptr, "all", 100, 0, 2);
    } else if (category == kShopCharacters || category == kShopSceneries) {
        equip(row);
        commonclass::savehighscore();
    }
    zub::playbuttonsfx();
    refreshmarkers();
}

// Expects the caller to have checked that the row is unowned and affordable; itemclick does both.
void UIshop::buy(int row) {
    const size_t r = static_cast<size_t>(row);
    g.coins -= g.itemprice[r];
    g.itempaid[r] = 1;
    g.newbuy = row;
    zub::playsound("zbuy", 1, 0);
    const int category = categoryof(row);
    // Equipping comes before the save, so the new choice is already in g when savehighscore runs.
    if (category == kShopCharacters || category == kShopSceneries) equip(row);
    commonclass::savehighscore();
    commonclass::addpaiditem(row);
    if (row == kShopRowCoach) commonclass::achievement(kAchievementGymClassHero);
    if (row == kShopRowTrampoline) commonclass::achievement(kAchievementLifeSaver);
    if (row == kShopRowPrincipal) commonclass::achievement(kAchievementBackToSchool);
    int total = 0;
    for (int c = kShopHelpers; c <= shopcategories(); ++c)
        total += g.itemcategorycount[static_cast<size_t>(c)];
    // itempaid was set above, so this purchase is counted. With category sizes 4, 3 and 5 the
    // achievement needs 12 owned rows.
    if (ownedcount() == total) commonclass::achievement(kAchievementSoldOut);
}

void UIshop::equip(int row) {
    const int category = categoryof(row);
    // Only a real change of character resets the random numbers; equipping the current one again
    // just refreshes the highlight.
    if (category == kShopCharacters && row != g.chosencharacter) {
        g.chosencharacter = row;
        zub::resetrandom(std::nullopt);
    } else if (category == kShopSceneries && row != g.chosenbackground) {
        g.chosenbackground = row;
    }
    refreshhighlight();
}

void UIshop::home() {
    // Blocks further presses before the scene load is asked for, so a double press does not ask
    // twice.
    zub::disableallbuttons(1);
    zub::playbuttonsfx();
    commonclass::loadscene("titlescreen");
}

void UIshop::playagain() {
    zub::disableallbuttons(1);
    zub::playbuttonsfx();
    commonclass::loadscene("start");
}

void UIshop::cheat() {
    if (!g.usecheats) return;
    cheatcount += 1;
    // Only every fifth press pays out, and cheatcount starts from 0 whenever the shop starts.
    if (cheatcount % 5 != 0) return;
    // Compared before adding, because the sum itself could overflow an int; coins above 2147233647
    // go straight to the maximum.
    g.coins = g.coins > std::numeric_limits<int>::max() - kCheatCoins
                  ? std::numeric_limits<int>::max()
                  : g.coins + kCheatCoins;
    zub::playsound("zbonus", 1, 0);
    refreshmarkers();
}

// A category's marker shows when at least one of its rows is unowned and affordable: with 500
// coins, one unowned row at 400 is enough. It has to be called after each change of coins or
// ownership, since loop does not do it.
void UIshop::refreshmarkers() {
    engine::GameObject* marks[] = {exclamation1.get(), exclamation2.get(), exclamation3.get()};
    bool show[3] = {false, false, false};
    for (int row = 0; row < rows(); ++row) {
        const size_t r = static_cast<size_t>(row);
        const int c = categoryof(row);
        if (c >= kShopHelpers && c <= kShopSceneries && g.itempaid[r] != 1 &&
            g.itemprice[r] <= g.coins)
            show[c - 1] = true;
    }
    for (int i = 0; i < 3; ++i)
        if (marks[i]) marks[i]->setActive(show[i]);
}

void UIshop::refreshhighlight() {
    engine::GameObject* h = hilite.get();
    if (!h) return;
    // Covers both the state before the first category opens and the category that has nothing to
    // equip.
    if (g.shopcategory < kShopCharacters) {
        h->setActive(false);
        return;
    }
    const int row = g.shopcategory == kShopCharacters ? g.chosencharacter : g.chosenbackground;
    engine::GameObject* box = zub::find("itembox (" + std::to_string(row) + ")");
    if (!box) {
        h->setActive(false);
        return;
    }
    h->setActive(true);
    // As a child of the chosen box the highlight scrolls with the strip and is hidden along with
    // that box. Position and scale are reset afterwards, so it sits exactly on its new parent.
    h->transform().setParent(&box->transform(), false);
    zub::setpos(h, 0, 0);
    zub::setscale(h, 1, 1);
}
