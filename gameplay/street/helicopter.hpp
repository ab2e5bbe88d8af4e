#pragma once
// The flying obstacles "helicopter1", "helicopter2" and "witch". Each waits off screen, comes in
// from the right, clears the street ahead and hovers at the right edge over a line of 15 people,
// then sweeps leftwards across the view; the runner avoids it or lands on it (a duck chain). A
// helicopter runs its engine loop from its 20th waiting frame until it goes; three helicopters
// avoided in one run grant achievement 7 (witches never count). The routine moves it; its loop
// does nothing.
#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "gameplay/street/flyingenemy.hpp"

class music;

class helicopter : public flyingenemy {
    ENGINE_TYPE(helicopter, flyingenemy)

    /// Tilt it leans to before and during the sweep, degrees: 20 for helicopters, 5 for the witch.
    float forwardangle = 20;
    bool ischopper = true;
    /// The engine loop; a ref, since the loop object outlives any one call.
    engine::Ref<music> sfx;

    /// Frames it may take to come into view; a camera that stopped (a crash, a world change)
    /// never lets it arrive.
    static constexpr int kComeInFrames = 600;

    void started() override;
    void loop() override {}
    bool hasLoop() const override { return false; }
    void removed() override;

    engine::Routine begin();
};
