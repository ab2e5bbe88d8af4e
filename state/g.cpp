#include "state/g.hpp"
#include "state/g_ids.hpp"

StateRecord g;

StateRecord::StateRecord() {
    // Collections in field order; the owned-row array is set last.
    fillNameLists();
    fillShopTables();
    fillWorldTables();
    itempaid.assign(itemname.size(), 0);
    itempaid[kShopRowFirstCharacter] = 1;
    itempaid[kShopRowFirstScenery] = 1;
}

void StateRecord::reset() {
    g = StateRecord{};
}
