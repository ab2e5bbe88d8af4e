#pragma once
// One thrown coin picture. Coin awards are counted when they are made (makecoins); these are
// decoration: they burst out of the paying object, bounce on the street and are left behind.
// Registered in g.allcoins from their first frame until they die.
#include "framework/zubmovieclip.hpp"

class coin : public zubmovieclip {
    ENGINE_TYPE(coin, zubmovieclip)

    /// World units per frame.
    float xs = 0, ys = 0, grav = 0;
    bool uda = false;

    void started() override;
    void loop() override;
    void removed() override;
    /// One step: flight, the bounce on the street (earth only) and the way out of play.
    void move();
    using zubmovieclip::move;
};

namespace runcoins {
/// Lowest y at which a loose coin still counts as in play: below the run camera's view, or far
/// below the ground when there is no camera.
float floorofplay();
/// A frame in [0, count) for a clip of `count` frames (0 for an empty clip).
int randomframe(int count);
}  // namespace runcoins
