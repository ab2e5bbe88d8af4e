#pragma once
// A minimal pause screen: pauses the game while it exists, keeps the scene's buttons off except
// its own, and resumes from its one button. The full screen (sound, quit, help, the exit
// animation) replaces it.
#include "framework/zubmovieclip.hpp"

class pausescreen : public zubmovieclip {
    ENGINE_TYPE(pausescreen, zubmovieclip)

    bool resuming = false;

    void started() override;
    /// Unpauses, gives the scene its buttons back and removes the screen; once.
    void resume();
    bool hasLoop() const override { return false; }
};
