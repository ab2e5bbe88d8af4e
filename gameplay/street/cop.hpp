#pragma once
// The chaser: a police officer of the run scene who runs behind the runner at the left of the
// view all through a run. It closes in during the walk-in, then chases and drops back by itself,
// catches up and stands beside a runner that stops or crashes, backs off the view while a bonus
// holder or the scooter rider is on the street, and parks while the run is in a special world.
// It is a scene object, in no run list, so clearing the street never takes it.
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

class cop : public zubmovieclip {
    ENGINE_TYPE(cop, zubmovieclip)

    enum states { beforerun = 0, accelstate = 1, decelstate = 2, waitingstate = 3, parked = 9 };

    int state = beforerun;
    /// Behind the runner during the walk-in.
    float distance = 2.7f;
    float xs = 0;
    /// Top chasing speed.
    float maxspeed = 0.16f;
    /// How far right of the view's left edge it may get before it falls back.
    float targetx = 0;
    /// A bonus holder or the scooter rider is on the street.
    bool adabonus = false;

    void started() override;
    bool hasLoop() const override { return false; }

    engine::Routine begin();
    /// Every 0.5 s of scaled time: adabonus = bonusout().
    engine::Routine cekbonus();
    void cekstate();
    void accel();
    void decel();
    void waiting();
    /// One step; never more than 2.5 left of the view.
    void move();
    using zubmovieclip::move;
    void cekbackgroundchange();
    /// A person of g.en whose kind contains "bonus" or "en29".
    static bool bonusout();
};
