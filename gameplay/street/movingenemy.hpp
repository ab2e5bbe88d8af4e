#pragma once
// Walkers and bonus holders. A walker ("en11", "en31", "en35", "en58", "en59") enters from the
// right and patrols a stretch that reaches at least the runner's landing spot; a pacing holder
// ("bonus1" .. "bonus4", "bonus8") walks within 3 to 4 units; a standing one ("bonus5" .. "bonus7",
// "bonus9") stays put. Each holds g.nextperson at +infinity from its first frame until it has
// placed itself on its second. Landing on a holder starts the runner's bonus; four holders add a
// reaction of their own (the portal holder drops to the street, the ride's roar, the school bus,
// the cart's coins). A holder that goes brings the next holder closer.
#include "engine/routine/routine.hpp"
#include "gameplay/street/enemy.hpp"

class movingenemy : public enemy {
    ENGINE_TYPE(movingenemy, enemy)

    /// 0 once the person has started; nothing else reads it.
    int state = 0;

    void started() override;
    void removed() override;
    /// The holder's reaction (first landing only), then the people base's hit.
    void hit() override;

    /// Placement on the second frame, then the patrol every frame.
    engine::Routine begin();
    /// The ride holder's roar: the ride companion comes g.gromroarframes - 1 running frames after
    /// the landing, and the holder goes one frame later.
    engine::Routine grom();
    /// Calls the school bus from behind the view.
    void schoolbus();

    /// True for the holders that pace; the other holders stand.
    static bool pacing(const std::string& kind);
    static bool standing(const std::string& kind);

private:
    /// The placement of the second frame, by kind.
    void place();
    engine::Routine goaway();
};
