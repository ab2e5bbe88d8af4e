#pragma once
// The curtain of large butterflies that rises over the screen on the way into the butterfly
// world: one every 8 frames at first, quicker until one a frame, then extras at growing odds,
// each larger than the last; once the world is reached they thin out and shrink, and the curtain
// goes 31 frames after the switch. It also goes when the runner crashes or the run is over, and
// at the latest after kMaxFrames.
#include <vector>

#include "framework/zubmovieclip.hpp"

class fxbutterflies : public zubmovieclip {
    ENGINE_TYPE(fxbutterflies, zubmovieclip)

    int idx = 0;
    int delay = 8;
    int aran = 10;
    int enddelay = 30;
    float ska = 0.4f;
    std::vector<float> xpos;
    /// Frames since the curtain started.
    int age = 0;

    void started() override;
    void loop() override;
    /// One big butterfly in the next column.
    void makeone();

    /// The transition into the world takes about 100 frames; the curtain never outlives this.
    static constexpr int kMaxFrames = 600;
};
