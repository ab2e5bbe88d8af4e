#pragma once
// The end panel of a run. On its first frame it banks the run's coins, raises and saves the best
// score and grants the score achievement; then it counts the score and the coins up on screen.
//
// Coins are banked as soon as the runner crashes (bankruncoins(), saved at once), so a game
// killed during the continue offer or its ad keeps them; the end panel then banks only what the
// run earned since (after a continue), however often it or the crash comes.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class GameObject;
class RichTextLabel;
}  // namespace engine

class endinfo : public zubmovieclip {
    ENGINE_TYPE(endinfo, zubmovieclip)

    engine::Ref<engine::RichTextLabel> txt1, txt2, txt3;
    engine::Ref<engine::GameObject> newbestscore, confetti;
    bool newbest = false;
    /// Banked coins before this run (recorded only).
    int startcoins = 0;

    /// "ready" before the first frame, then "banked" (the wait), "score", "coins", "done".
    std::string phase = "ready";

    void started() override;
    bool hasLoop() const override { return false; }

    /// Adds to g.coins what the run (g.got) earned since it was last banked, and saves when that
    /// changed anything. A new runner (g.p) starts a new run at nothing banked.
    static void bankruncoins();
    /// The part of g.got this run has banked.
    static int bankedcoins();
    /// Forgets the banked amount (tests).
    static void resetbank();
    /// Seconds the count-up of n takes: 0.3 up to 9, 0.8 up to 29, 1.4 from 30.
    static float countupduration(int n);

private:
    engine::Routine countup();
    void countcoins();
};
