/*
 * Calls staticType() once for each actor and prop class included from the headers directly under
 * gameplay/; a new class needs an include and a call of its own here.
 */
#include "gameplay/street_types.hpp"

#include "gameplay/airplane.hpp"
#include "gameplay/cop.hpp"
#include "gameplay/cop2.hpp"
#include "gameplay/flyingenemy.hpp"
#include "gameplay/garbage.hpp"
#include "gameplay/helicopter.hpp"
#include "gameplay/movingenemy.hpp"
#include "gameplay/movingpindo.hpp"
#include "gameplay/wall.hpp"

void registerStreetTypes() {
    movingenemy::staticType();
    movingpindo::staticType();
    flyingenemy::staticType();
    helicopter::staticType();
    cop::staticType();
    cop2::staticType();
    garbage::staticType();
    wall::staticType();
    airplane::staticType();
}
