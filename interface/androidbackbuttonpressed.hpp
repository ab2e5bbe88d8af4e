#pragma once
// The back key (Escape on desktop), in every scene. One press closes the topmost thing that can
// be closed, or pauses and resumes a run, or leads back to `back_to_scene`. The rules, first
// match only:
//   the agreement panel ("agreement") is up          -> nothing
//   the legal page is open or opening                -> it closes
//   the quit dialog "popquit(Clone)"                 -> it closes (no controller: nothing)
//   the reset dialog "popreset(Clone)"               -> it closes
//   the badge list "popallbadges(Clone)"             -> it closes
//   the credits "popcredits(Clone)"                  -> they close
//   another dropping panel (UIpopup)                 -> it closes
//   the language confirmation, then the language menu -> it leaves, the language unchanged
//   the settings panel ("popsettingsAndroid", "popsettings", "popsettingsWebGL") -> it closes
//   the more-games panel, shown                      -> it hides (moving: nothing)
//   the exit panel "popexit"                         -> hidden: shows; shown: hides; moving: nothing
//   the run ("start")                                -> running: the pause screen (none while one
//                                                       is still leaving); paused: resume, unless
//                                                       the instructions are open
//   otherwise, back_to_scene when it is another scene -> that scene
#include <string>

#include "engine/core/component.hpp"

class androidbackbuttonpressed : public engine::Behaviour {
    ENGINE_TYPE(androidbackbuttonpressed, engine::Behaviour)

    std::string back_to_scene = "titlescreen";

    void update() override;
    /// One back press, as the rules above say. Returns what it did, for tests and traces.
    std::string back();
};
