#pragma once
// Random sway: tweens the rotation to a random angle up to `maxangle` degrees, alternating the
// sign, waiting `randomwait` game seconds after each tween ends.
#include "framework/zubmovieclip.hpp"

class randomrotation : public zubmovieclip {
    ENGINE_TYPE(randomrotation, zubmovieclip)

    int randomwait = 0;
    float maxangle = 0;

    float targetangle = 0;
    float anglenow = 0;
    float duration = 0;
    bool flip = false;

    void started() override;
    /// Picks the next angle and starts its tween.
    void newTarget();

private:
    engine::Routine sway();
};
