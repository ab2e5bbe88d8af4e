#pragma once
// The standing pencil of the drawing world, landed on like a person. Each pencil places the next
// (g.nextperson): in line mode pencils stand 0.64 apart at one height, each with a hanging pencil
// eight units above it; in gap mode single pencils stand apart and, from the 21st of a visit on,
// rock at random heights. A landing pays once and dips the pencil. When the runner stops, every
// pencil slides out of the picture and dies.
#include "engine/routine/routine.hpp"
#include "gameplay/street/enemy.hpp"

class pencil2 : public enemy {
    ENGINE_TYPE(pencil2, enemy)

    /// It has paid out its coins.
    bool udahit = false;
    float pencillinespacing = 0.64f;

    void started() override;
    void hit() override;

    /// Birth (line or gap), then cekend and cekout every frame.
    engine::Routine begin();
    /// Once the runner stands still: slides down and dies.
    void cekend();
    /// Off earth: dies 4 behind the view; back on earth: dies at once.
    void cekout();
};

/// Slides a pencil out of the picture by `dy` in `seconds` after a random delay of up to 0.5 s,
/// then it dies (also when its tween is killed on the way).
void slidepencilout(zubmovieclip& pencil, float dy, float seconds);
