/*
 * Calls staticType() on the pause screen, its dialogs and the small interface helpers from one
 * function, purely for the effect of the calls. No object is made and no state is kept here.
 */
#include "interface/pause_types.hpp"

#include "interface/AlignText.hpp"
#include "interface/RawImageScroller.hpp"
#include "interface/SetLanguage.hpp"
#include "interface/ShufflePositions.hpp"
#include "interface/UIconfirmation.hpp"
#include "interface/UIinstructions.hpp"
#include "interface/buttonclose.hpp"
#include "interface/infodisplay.hpp"
#include "interface/pausescreen.hpp"
#include "interface/popexit.hpp"
#include "interface/showfps.hpp"

// A class that joins this group needs both its include and a line here.
void registerPauseTypes() {
    pausescreen::staticType();
    UIconfirmation::staticType();
    popexit::staticType();
    buttonclose::staticType();
    UIinstructions::staticType();
    RawImageScroller::staticType();
    SetLanguage::staticType();
    AlignText::staticType();
    ShufflePositions::staticType();
    showfps::staticType();
    infodisplay::staticType();
}
