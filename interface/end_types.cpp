/*
 * Sets up the end-of-run interface: it hooks the banking of coins to the runner's crash and calls
 * staticType() on the listed types one by one.
 */
#include "interface/end_types.hpp"

#include "engine/core/signal.hpp"
#include "gameplay/runner/player.hpp"
#include "interface/buttoncontinue.hpp"
#include "interface/endinfo.hpp"
#include "interface/enemyinfo.hpp"
#include "interface/newbestscore.hpp"
#include "interface/popbonusname.hpp"
#include "interface/popcoins.hpp"
#include "interface/popearning.hpp"
#include "interface/popgoal.hpp"
#include "interface/pophint.hpp"
#include "interface/pophits.hpp"
#include "interface/popmessage.hpp"
#include "interface/popmultiplier.hpp"
#include "interface/popscore.hpp"
#include "interface/popscoremessage.hpp"
#include "interface/popstageclear.hpp"
#include "interface/popupreview.hpp"

// The connection is a static local, made on the first call only and kept until the program ends. A
// second call therefore adds no second crash handler.
void registerEndTypes() {
    // The run's coins are banked (and saved) the moment the runner crashes.
    static engine::Connection bankAtCrash = player::onCrashed([] { endinfo::bankruncoins(); });
    // The list is written by hand, so a type added to this group needs its own line.
    popmessage::staticType();
    popcoins::staticType();
    pophint::staticType();
    popscore::staticType();
    popmultiplier::staticType();
    popscoremessage::staticType();
    popstageclear::staticType();
    popbonusname::staticType();
    pophits::staticType();
    popearning::staticType();
    enemyinfo::staticType();
    endinfo::staticType();
    popgoal::staticType();
    newbestscore::staticType();
    buttoncontinue::staticType();
    PopupReview::staticType();
}
