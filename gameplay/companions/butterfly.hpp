#pragma once
// A butterfly of the butterfly world, landed on like a person. It flutters about its home point:
// 2 steps in every 22 head for a target near home, the others wander, turning one way for 100
// to 300 frames at a time. A hit pays once and leaves a burst (butterflyeffect) that hits every
// butterfly it touches, so hits spread in chains. Each butterfly places the next; the gaps widen
// by up to 6 as a visit goes on.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "gameplay/street/enemy.hpp"

class butterfly : public enemy {
    ENGINE_TYPE(butterfly, enemy)

    std::vector<int> think;
    int state = 0;
    int thinkno = 0;
    float speed = 0;
    float moverange = 2;
    float speedrange = 0.02f;
    float ang = 0, angt = 0, rang = 0;
    float axs = 0, ays = 0;
    float dx = 0, dy = 0;
    bool stupid = false;
    engine::Vec2 center{0.f}, target{0.f};

    void started() override;
    void hit() override;

    engine::Routine begin();
    /// One flight step.
    void fly();
    /// Off earth: dies 4 behind the view; back on earth: dies at once.
    void cekout();
    /// A new step pattern (2 homing steps in 22), target and speed.
    void bestupid();
    /// A fixed pattern of more homing and a faster speed; nothing calls it.
    void besmart();

    /// The extra gap to the next butterfly, at most, for the n-th of a visit.
    static float gaprange(int thingcount);
};
