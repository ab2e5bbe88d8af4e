#pragma once
// The run controller: the one object of the run scene that owns the run as a whole. At creation
// it puts every run counter and spawning threshold of g back to a fresh run; on its first frame
// it fades the scene in and starts the gap filler; every frame it takes the view's horizontal
// limits from the run camera and calls the spawners of the current background; when the app
// goes to the background mid-run it opens the pause screen. It keeps no run state of its own.
//   start.cpp         start values, limits, the background dispatch, the gap filler, app pause
//   start_spawn.cpp   the earth spawners (people, lines, gaps, allies, duck, obstacles, coins)
//   start_worlds.cpp  the special-world spawners
#include <span>
#include <string>

#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

class StateRecord;

/// One fixed value a run starts with: a field of g and what a fresh run puts in it.
template <class T>
struct StartValue {
    T StateRecord::*field;
    T value;
};

/// The run controller's fixed start values of g, by field type; static storage.
struct RunStartValues {
    std::span<const StartValue<int>> ints;
    std::span<const StartValue<float>> floats;
    std::span<const StartValue<bool>> bools;
};

/// The table resetrun() writes; tests that stand in for the run controller take it from here.
RunStartValues runStartValues();
/// Writes the table into g, then the moving kinds (the scooter when owned) and the three cast
/// directions. The values taken from the shop rows or from chance are resetrun()'s own.
void applyRunStartValues();

class start : public zubmovieclip {
    ENGINE_TYPE(start, zubmovieclip)

    void awaken() override;
    void started() override;
    void loop() override;
    void onApplicationPause(bool paused) override;

    /// The run-start values of g (screen extents and pause cleared first).
    void resetrun();
    /// g.camxmin / g.camxmax from the run camera; unchanged without one.
    void updatelimits();
    /// The spawners of the current background, in their order.
    void dispatch();
    /// The gap filler: every fourth frame after the first jump, while the runner is up with
    /// nothing to land on within reach, it brings the line closer.
    engine::Routine cekempty();
    /// One check of the gap filler.
    void fillgap();

    // Earth.
    void makepeople();
    void makeduck();
    void makeobstacle();
    void makebigcoin();

    // Special worlds.
    void makevoidballs();
    void makespaceinvaders();
    void makealphabets();
    void makepencils();
    void makebutterflies();

    // The duck due (g.nextduck) whose pictures have been asked for.
    float duckasked = -1.f;
};

/// Registers the run controller, the people base and the coins (before templates load).
void registerRunWorldTypes();
