/*
 * Asks five component classes in turn for their static type and discards the results, since only
 * making the calls matters.
 */
#include "gameplay/runner/runner_types.hpp"

#include "gameplay/runner/beam.hpp"
#include "gameplay/runner/followplayer.hpp"
#include "gameplay/runner/pendulum.hpp"
#include "gameplay/runner/player.hpp"
#include "gameplay/runner/trampoline.hpp"

void registerRunnerTypes() {
    player::staticType();
    followplayer::staticType();
    beam::staticType();
    trampoline::staticType();
    pendulum::staticType();
}
