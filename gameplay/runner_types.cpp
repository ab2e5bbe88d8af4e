/*
 * Runs staticType on five component classes one after another; the returned values are not used
 * here.
 */
#include "gameplay/runner_types.hpp"

#include "gameplay/beam.hpp"
#include "gameplay/followplayer.hpp"
#include "gameplay/pendulum.hpp"
#include "gameplay/player.hpp"
#include "gameplay/trampoline.hpp"

void registerRunnerTypes() {
    player::staticType();
    followplayer::staticType();
    beam::staticType();
    trampoline::staticType();
    pendulum::staticType();
}
