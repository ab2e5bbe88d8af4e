#pragma once

/// Registers the pause screen, the dialogs, the instructions and the small interface helpers
/// (scroller, language switch, text alignment, position shuffle, frame-rate overlays) by name.
void registerPauseTypes();
