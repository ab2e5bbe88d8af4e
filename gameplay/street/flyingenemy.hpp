#pragma once
// The duck and the base of the flying obstacles. A duck flies in from the right; landing on it
// sends the runner up and makes the next duck two units higher, so the runner climbs a chain of
// ducks over a line of people made below. Flyers live in g.enfly, not in the people list, and
// never hold g.nextperson. The first four ducks of a chain fly at 0.01 .. 0.04 per frame, later
// ones faster; after a crash every flyer speeds off to the left.
#include "engine/routine/routine.hpp"
#include "gameplay/street/enemy.hpp"

class flyingenemy : public enemy {
    ENGINE_TYPE(flyingenemy, enemy)

    /// Fastest horizontal speed while the runner lies crashed (leftwards).
    float maxspeed = -1;

    void awaken() override;
    void started() override;
    void loop() override;
    void removed() override;
    /// Landed on (once): the duck chain goes on, the act dips, coins, the next duck.
    void hit() override;

    engine::Routine begin();
    void cekplayerdie();
    /// One step of flight (x += xs); nothing calls it.
    void fly() { x(x() + xs); }

protected:
    /// Joins g.enfly (once), takes the kind from the object name and shows it.
    void registerflyer();
};
