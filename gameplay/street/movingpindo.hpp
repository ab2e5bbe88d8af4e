#pragma once
// The scooter rider "en29", a bought ally. It takes over the street while it rides: nobody else
// is made (it holds g.nextperson at +infinity), it darts ahead of the runner, brakes and lets the
// runner pass, and every landing on it pays 50 x multiplier coins and leaves it dizzy for a
// moment. About `range` units of street after the first landing it hands the street back to the
// spawner, stays dizzy and is left behind. A rider that goes before its hand-back hands the
// street back as it goes.
#include "engine/routine/routine.hpp"
#include "engine/tween/tween_ref.hpp"
#include "gameplay/street/enemy.hpp"

class movingpindo : public enemy {
    ENGINE_TYPE(movingpindo, enemy)

    enum states {
        waiting = 0,
        forwardstate = 1,
        backwardstate = 2,
        runawaystate = 3,
        dizzystate = 4,
        stopped = 9
    };

    int state = waiting;
    /// Ahead of the runner (positive) or behind it (negative): where the next turn comes.
    float offset = 0;
    /// Top speed of the current dart.
    float maxspeed = 0;
    /// Street it may use after the first landing.
    float range = 45;

    /// xmax before the first landing: no end to the stretch yet.
    static constexpr float kNoEnd = 8888888;

    void started() override;
    /// Every landing: the tilt, the stretch, the hand-back, 50 x multiplier coins, dizzy.
    void hit() override;

    engine::Routine begin();
    void cekstate();
    void wait();
    void forward();
    void backward();
    void runaway();
    void dizzy();
    void lunge();
    void brake();
    void cekplayerdie();

private:
    /// The act's tilt of the last landing; the next landing replaces it.
    engine::TweenRef tilt, tiltback;
};
