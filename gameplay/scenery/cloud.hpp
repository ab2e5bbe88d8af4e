#pragma once
// A cloud of an earth sky layer. It places itself once it exists: 3 to 5 units up (more when the
// camera is zoomed out, and above the runner on a duck chain), a picture from the bag, mirrored
// half the time. Its successor follows 1 to 3 units to the right. While the game is paused it
// does not look for the camera.
#include "gameplay/scenery/scenery_piece.hpp"

class cloud : public SceneryPiece {
    ENGINE_TYPE(cloud, SceneryPiece)

protected:
    engine::Routine cekout() override;

private:
    bool placed = false;
    void place();
};
