/*
 * Calls staticType() on the listed menu classes from one function, for its effect alone, since the
 * returned values are dropped. Nothing here makes a screen.
 */
#include "interface/menu_types.hpp"

#include "interface/LabelDirection.hpp"
#include "interface/UIagreement.hpp"
#include "interface/UIgeneric.hpp"
#include "interface/UIlanguage.hpp"
#include "interface/UIlanguageConfirm.hpp"
#include "interface/UIpopup.hpp"
#include "interface/UIsettings.hpp"
#include "interface/UIstart.hpp"
#include "interface/androidbackbuttonpressed.hpp"
#include "interface/popcredits.hpp"
#include "interface/popweblink.hpp"

// A class added to this group needs its include above and its own line here.
void registerMenuTypes() {
    UIagreement::staticType();
    UIgeneric::staticType();
    popweblink::staticType();
    UIstart::staticType();
    UIsettings::staticType();
    UIlanguage::staticType();
    UIlanguageConfirm::staticType();
    UIpopup::staticType();
    popcredits::staticType();
    androidbackbuttonpressed::staticType();
    LabelDirection::staticType();
}
