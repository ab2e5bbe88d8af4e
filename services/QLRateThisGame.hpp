#pragma once
// Placeholder of a rate button: RateThisGame() does nothing (the settings screen has the real
// rate link).
#include "engine/core/component.hpp"

class QLRateThisGame : public engine::Behaviour {
    ENGINE_TYPE(QLRateThisGame, engine::Behaviour)
    void RateThisGame() {}
};
