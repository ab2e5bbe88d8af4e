/*
 * Calls staticType() once for each street class, so that a single call covers them all; a class
 * added to the street needs both its include and its own line here.
 */
#include "gameplay/street/street_types.hpp"

#include "gameplay/street/airplane.hpp"
#include "gameplay/street/cop.hpp"
#include "gameplay/street/cop2.hpp"
#include "gameplay/street/flyingenemy.hpp"
#include "gameplay/street/garbage.hpp"
#include "gameplay/street/helicopter.hpp"
#include "gameplay/street/movingenemy.hpp"
#include "gameplay/street/movingpindo.hpp"
#include "gameplay/street/wall.hpp"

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
