#pragma once
// The menus' drop-in panels (the exit panel, the more-games panel): they bounce in and ease out
// independent of the time scale, stepping a four-state field that show and hide check first, so
// a press while the panel moves does nothing.
#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"

namespace dropPanel {

enum State { hidden = 1, comingIn = 2, shown = 3, leaving = 4 };

/// Moves `panel` to world y `shownY` (1 s, bounce); `state` goes comingIn, then shown.
void dropIn(engine::Object& owner, engine::Transform& panel, float shownY, int& state);
/// Moves `panel` to world y `restY` (0.4 s); `state` goes leaving, then hidden, when the
/// scene's buttons are given back.
void liftOut(engine::Object& owner, engine::Transform& panel, float restY, int& state);

}  // namespace dropPanel
