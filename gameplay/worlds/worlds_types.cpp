/*
 * Calls staticType() on seven component classes in turn and keeps no state of its own; a further
 * class needs its include and its line here.
 */
#include "gameplay/worlds/worlds_types.hpp"

#include "gameplay/worlds/UFO.hpp"
#include "gameplay/worlds/bus.hpp"
#include "gameplay/worlds/movinginvader.hpp"
#include "gameplay/worlds/planet.hpp"
#include "gameplay/worlds/voidball.hpp"
#include "gameplay/worlds/voidportal.hpp"
#include "gameplay/worlds/voidrock.hpp"

void registerWorldsTypes() {
    movinginvader::staticType();
    voidball::staticType();
    bus::staticType();
    UFO::staticType();
    voidportal::staticType();
    planet::staticType();
    voidrock::staticType();
}
