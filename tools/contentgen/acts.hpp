#pragma once
// The acts of figures: one baked part animation per act of a HumanRig.
#include <string>

#include "tools/contentgen/person.hpp"

namespace cg {

enum class Act {
    Walk,
    Run,
    Jump,
    Land,
    Crash,
    Crash2,
    Roof,
    Tuvo,
    Hang,
    Rider1,
    Rider2,
    Rider3,
    Hit,
    HitCar,
    Stand,
    Bounce,
    Talk
};

/// Frames of an act; the once-only acts (Jump, Land, Crash, Hit) end on a rest pose.
int actFrames(Act act);
Animation humanAct(const HumanRig& h, const std::string& name, Act act);

}  // namespace cg
