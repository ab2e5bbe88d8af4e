/*
 * Calls staticType() on each class for the effect of the call and drops the result; another
 * component type of this group needs its own line here.
 */
#include "interface/shop_types.hpp"

#include "interface/UIshop.hpp"
#include "interface/badgebox.hpp"
#include "interface/itembox.hpp"
#include "interface/itemscreen.hpp"
#include "interface/popachievementinfo.hpp"
#include "interface/popachievementnotification.hpp"
#include "interface/popallbadges.hpp"
#include "interface/shopcoins.hpp"

void registerShopTypes() {
    UIshop::staticType();
    itembox::staticType();
    shopcoins::staticType();
    itemscreen::staticType();
    popachievementnotification::staticType();
    popallbadges::staticType();
    badgebox::staticType();
    popachievementinfo::staticType();
}
