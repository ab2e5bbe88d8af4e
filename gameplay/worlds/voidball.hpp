#pragma once
// A void ball "voidball1": the void's landable actor. Balls float up and down in one long line,
// each placing the next (1 unit apart for the first 50 of a visit, then 1 to 7 units apart and
// smaller); a landing pops one for 50 x the multiplier. They go when the run returns to earth.
#include "gameplay/street/enemy.hpp"

class voidball : public enemy {
    ENGINE_TYPE(voidball, enemy)

    int state = 0;
    /// Height of the float.
    float floatrange = 0;

    /// The loop it has of a person lets those who fell behind on earth go, and a ball lives in
    /// the void alone: hundreds of them would each be stepped every frame for nothing.
    bool hasLoop() const override { return false; }
    void started() override;
    void removed() override;
    engine::Routine begin();
    void hit() override;
};
