/*
 * Ties one shop box to a row of the item tables in g and redraws it when that row's state changes.
 * awaken() finds the children and connects the buttons, onEnable() works out the row and records
 * the current state, and checks() then runs check() once a frame. The fields paid, uda, greyed,
 * chnow and bgnow hold what was last shown, so pictures, sizes and effects change only on a
 * difference. Purchases are not made here: clicked() passes the row to the shop, and the result is
 * noticed in g by a later check.
 */
#include "interface/itembox.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/input/ui_item.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_motion.hpp"
#include "interface/UIshop.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"

ENGINE_DEFINE_TYPE(itembox, "itembox") {
    t.field("idx", &itembox::idx);
    t.field("pic", &itembox::pic);
    t.field("txt", &itembox::txt);
    t.field("buttonprice", &itembox::buttonprice);
    t.field("buttonequipt", &itembox::buttonequipt);
    t.field("exclamation", &itembox::exclamation);
    t.method("clicked", &itembox::clicked);
}

bool itembox::rowfromname(std::string_view name, int& row) {
    // Only digits, blanks and underscores count; the rest of the name is ignored.
    std::string kept;
    for (char c : name)
        if ((c >= '0' && c <= '9') || c == ' ' || c == '_') kept += c;
    size_t first = kept.find_first_of("0123456789");
    if (first == std::string::npos) return false;
    size_t last = kept.find_last_of("0123456789");
    // Rejects split numbers: "box_1_2" keeps "_1_2", where the underscore at position 2 comes
    // before the last digit at 3. For "itembox (17)" no such break exists and the row is 17.
    if (kept.find_first_not_of("0123456789", first) < last) return false;
    // Six digits at most also keeps std::stoi within the range of int, so it cannot throw here.
    if (last - first + 1 > 6) return false;
    row = std::stoi(kept.substr(first, last - first + 1));
    return true;
}

void itembox::awaken() {
    // A missing child gives null and leaves its reference empty; the code that uses these
    // references has to allow for that.
    auto child = [this](const char* path) -> engine::GameObject* {
        engine::Transform* t = tr->find(path);
        return t ? &t->gameObject() : nullptr;
    };
    if (engine::GameObject* p = child("pic")) pic = p->getComponent<engine::SpriteBase>();
    if (engine::GameObject* t = child("buttonprice/text"))
        txt = t->getComponent<engine::RichTextLabel>();
    buttonprice = child("buttonprice");
    buttonequipt = child("buttonequipt");
    exclamation = child("exclamation");
    if (engine::GameObject* ui = zub::find("UIshop")) UI = ui->getComponent<UIshop>();
    // Both buttons can share one handler because refreshbutton() shows at most one of them at a
    // time.
    auto connect = [this](engine::GameObject* button, engine::Connection& into) {
        if (auto* item = button ? button->getComponent<engine::UiItem>() : nullptr)
            into = item->clicked.connect([this](engine::UiItem&) { clicked(); });
    };
    connect(buttonprice.get(), priceclick_);
    connect(buttonequipt.get(), equipclick_);
}

void itembox::onEnable() {
    if (!go) return;  // before awake
    int row = -1;
    const int rows = static_cast<int>(g.itemprice.size());
    // The bound comes from g.itemprice, but the same row also indexes itempic, itempos and
    // itempaid, so those tables must be at least as long.
    if (!rowfromname(go->name(), row) || row >= rows) {
        zub::trace("itembox: '" + go->name() + "' names no shop row 0.." +
                   std::to_string(rows - 1) + "; box switched off");
        idx = -1;
        go->setActive(false);
        return;
    }
    idx = row;
    const size_t r = static_cast<size_t>(idx);
    if (engine::SpriteBase* s = pic.get()) {
        zub::setpic(s, g.itempic[r]);
        const engine::Vec2 at = g.itempos[r];
        zub::setpos(&s->gameObject(), at.x, at.y);
    }
    // A box keeps its size while switched off; it comes back at the size that uda = false means,
    // and the centre check grows it if it is the selection.
    engine::tween::killTweensOf(*tr);
    zub::setscale(go, 0.85f, 0.85f);
    uda = false;
    // Recorded before the checks start, so a row that is already owned does not play the purchase
    // effect each time its box is switched on.
    paid = g.itempaid[r] == 1;
    chnow = g.chosencharacter;
    bgnow = g.chosenbackground;
    refreshbutton();
    engine::startRoutine(*this, checks());
}

int itembox::category() const {
    return UIshop::categoryof(idx);
}

void itembox::refreshbutton() {
    if (idx < 0) return;
    const size_t r = static_cast<size_t>(idx);
    engine::GameObject* price = buttonprice.get();
    engine::GameObject* equip = buttonequipt.get();
    if (g.itempaid[r] != 1) {
        if (price) price->setActive(true);
        if (engine::RichTextLabel* l = txt.get())
            l->setText("<sprite=3>" + std::to_string(g.itemprice[r]));
        if (equip) equip->setActive(false);
        return;
    }
    if (price) price->setActive(false);
    const int cat = category();
    // Only characters and sceneries can be equipped; an owned row of another category shows
    // neither button.
    if (cat != kShopCharacters && cat != kShopSceneries) {
        if (equip) equip->setActive(false);
        return;
    }
    if (!equip) return;
    equip->setActive(true);
    const bool chosen = idx == (cat == kShopCharacters ? g.chosencharacter : g.chosenbackground);
    zub::setpic(equip, chosen ? "button_equipt" : "button_equipt2");
}

engine::Routine itembox::checks() {
    for (;;) {
        co_await engine::nextFrame();
        check();
    }
}

void itembox::check() {
    if (idx < 0) return;
    const size_t r = static_cast<size_t>(idx);
    const int price = g.itemprice[r];
    // Can buy.
    if (g.coins < price && !greyed) {
        greyed = true;
        zub::setpic(buttonprice.get(), "buttongrey");
    } else if (g.coins >= price && greyed) {
        greyed = false;
        zub::setpic(buttonprice.get(), "buttongreen");
    }
    // Centre.
    const bool selected = idx == g.selecteditem;
    // uda makes this a one-time step on becoming the selection; without it the scrolling count
    // below would rise every frame the row stayed selected.
    if (selected && !uda) {
        zub::setscale(go, 1.1f, 1.1f);
        refreshbutton();
        uda = true;
        if (idx == kShopRowPrincipal) g.menuscrollingcount += 1;
    } else if (!selected && uda) {
        zub::setscale(go, 0.85f, 0.85f);
        refreshbutton();
        uda = false;
    }
    // Marker.
    if (engine::GameObject* mark = exclamation.get())
        mark->setActive(g.itempaid[r] != 1 && g.coins >= price);
    // Paid.
    if (!paid && g.itempaid[r] == 1) {
        paid = true;
        zub::jiggle(tr, 1.25f, 1.f, 0.8f, 1, true, 0.f);
        zub::make("fxglow", 0, 0, tr, "all", 0);
        refreshbutton();
    }
    // Equip.
    const int cat = category();
    // Every equippable box compares the chosen rows, not just the one clicked, because the box
    // that loses the choice must also change its button picture.
    if ((cat == kShopCharacters || cat == kShopSceneries) &&
        (chnow != g.chosencharacter || bgnow != g.chosenbackground)) {
        chnow = g.chosencharacter;
        bgnow = g.chosenbackground;
        refreshbutton();
    }
}

void itembox::clicked() {
    // Looks again in case the shop could not be found when the box awoke.
    if (!UI) {
        if (engine::GameObject* ui = zub::find("UIshop")) UI = ui->getComponent<UIshop>();
    }
    UIshop* shop = UI.get();
    if (!shop || idx < 0) return;
    shop->itemclick(idx);
}
