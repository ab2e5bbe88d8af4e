#include "state/g.hpp"

StateRecord g;

StateRecord::StateRecord() {
    // Collections in field order; the owned-row array is set last.
    fillNameLists();
    fillShopTables();
    fillWorldTables();
    itempaid.assign(itemname.size(), 0);
    itempaid[16] = 1;  // the base character
    itempaid[42] = 1;  // the base scenery
}

void StateRecord::reset() {
    g = StateRecord{};
}
