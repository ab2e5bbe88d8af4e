#include "state/g.hpp"

gstate g;

gstate::gstate() {
    // Collections in field order; the owned-row array is set last.
    fillnamelists();
    fillshoptables();
    fillworldtables();
    itempaid.assign(itemname.size(), 0);
    itempaid[16] = 1;  // the base character
    itempaid[42] = 1;  // the base scenery
}

void gstate::reset() {
    g = gstate{};
}
