/*
 * Registers the component and binds its empty method by name.
 */
#include "services/QLRateThisGame.hpp"

ENGINE_DEFINE_TYPE(QLRateThisGame, "QLRateThisGame") {
    t.method("RateThisGame", &QLRateThisGame::RateThisGame);
}
