#pragma once
// Branches a screen on the stored agreement: Do() runs OnAccepted when it is accepted, else
// OnNotAccepted (bound in the scene, e.g. to a screen's start event). The class name keeps the
// screen's spelling.
#include "engine/core/component.hpp"
#include "engine/core/value.hpp"

class AgreeementAccepted : public engine::Behaviour {
    ENGINE_TYPE(AgreeementAccepted, engine::Behaviour)

    engine::EventList OnAccepted;
    engine::EventList OnNotAccepted;

    void Do();
};
