#pragma once
// A space invader "en101". Two rows of them are made once per visit to space; each row is a
// chain that follows its head: the head turns at the view's edges and every follower turns one
// unit behind the one it follows, dashing right, creeping back left one step lower, then rising
// again. A landing pops it (it can no longer be seen or landed on, though it keeps crawling
// until the run leaves space); popping the last one of the visit pays the stage clear.
#include "engine/core/ref.hpp"
#include "gameplay/street/enemy.hpp"

class movinginvader : public enemy {
    ENGINE_TYPE(movinginvader, enemy)

    int state = 0;
    /// Rightward and leftward crawl per frame.
    float xs1 = 0.3f, xs2 = -0.05f;
    /// The invader this one follows in its row (its right-hand neighbour); none for a head.
    engine::Ref<movinginvader> leader;

    void started() override;
    engine::Routine begin();
    void crawl();
    void hit() override;

    /// Invaders of this visit still to be popped (live, not hit).
    static int left();
    /// A new visit to space: its stage clear is still to be paid.
    static void newvisit();
    /// The stage clear of this visit has been paid.
    static bool clearpaid();
};
