/*
 * Calls staticType() on seven component classes whose headers sit directly in gameplay/, so all
 * seven calls are done when the function returns.
 */
#include "gameplay/worlds_types.hpp"

#include "gameplay/UFO.hpp"
#include "gameplay/bus.hpp"
#include "gameplay/movinginvader.hpp"
#include "gameplay/planet.hpp"
#include "gameplay/voidball.hpp"
#include "gameplay/voidportal.hpp"
#include "gameplay/voidrock.hpp"

void registerWorldsTypes() {
    movinginvader::staticType();
    voidball::staticType();
    bus::staticType();
    UFO::staticType();
    voidportal::staticType();
    planet::staticType();
    voidrock::staticType();
}
