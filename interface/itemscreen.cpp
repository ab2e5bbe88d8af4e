/*
 * Fills the detail screen of the selected shop row once, when it starts, and gives the selection
 * up when it is removed. The row is copied from g.selecteditem into idx, so a later change of
 * selection does not alter what is shown.
 */
#include "interface/itemscreen.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/text/rich_text_label.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(itemscreen, "itemscreen") {
    t.field("idx", &itemscreen::idx);
    t.field("multiplier", &itemscreen::multiplier);
    t.field("name", &itemscreen::name);
    t.field("description", &itemscreen::description);
    t.field("price", &itemscreen::price);
    t.field("pic", &itemscreen::pic);
    t.field("ribbon", &itemscreen::ribbon);
    t.field("buttonyes", &itemscreen::buttonyes);
    t.field("buttonno", &itemscreen::buttonno);
    t.field("buttonback", &itemscreen::buttonback);
}

void itemscreen::started() {
    idx = g.selecteditem;
    zub::disableallbuttons(1);
    // The selection can be -1, which must not index the tables. In that case the labels and all
    // three choice buttons stay as they were set up.
    if (idx < 0 || static_cast<size_t>(idx) >= g.itemprice.size()) {
        zub::trace("itemscreen: selection " + std::to_string(idx) + " is not a shop row");
        return;
    }
    const size_t r = static_cast<size_t>(idx);
    // The row's own icon: pictures are named by the icon table, not by the row number.
    zub::setpic(pic.get(), g.itempic[r]);
    if (auto* l = name.get()) l->setText(engine::Localization::translate(g.itemname[r]));
    if (auto* l = description.get())
        l->setText(engine::Localization::translate(g.itemdescription[r]));
    if (auto* l = price.get()) l->setText(std::to_string(g.itemprice[r]));
    const bool owned = g.itempaid[r] == 1;
    // An owned row keeps only the back button; a row not yet owned keeps yes and no instead.
    if (owned) {
        if (auto* b = buttonyes.get()) b->setActive(false);
        if (auto* b = buttonno.get()) b->setActive(false);
    } else if (auto* b = buttonback.get()) {
        b->setActive(false);
    }
}

void itemscreen::removed() {
    // No row has the number -1, so an active itembox that was enlarged as the selection shrinks
    // back at its next check.
    g.selecteditem = -1;
}
