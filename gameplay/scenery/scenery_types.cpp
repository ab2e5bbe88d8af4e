/*
 * Registers the scenery component types by calling staticType() on each, the shared SceneryPiece
 * ahead of the pieces built on it. A new piece type needs its own line here to be registered with
 * the rest.
 */
#include "gameplay/scenery/scenery_types.hpp"

#include "gameplay/scenery/bgpattern.hpp"
#include "gameplay/scenery/bgslice.hpp"
#include "gameplay/scenery/cloud.hpp"
#include "gameplay/scenery/house.hpp"
#include "gameplay/scenery/movingbg.hpp"
#include "gameplay/scenery/patternrow.hpp"
#include "gameplay/scenery/simplecloud.hpp"
#include "gameplay/scenery/tree1.hpp"
#include "gameplay/scenery/tree2.hpp"

void registerSceneryTypes() {
    SceneryPiece::staticType();
    bgslice::staticType();
    house::staticType();
    tree1::staticType();
    tree2::staticType();
    cloud::staticType();
    simplecloud::staticType();
    bgpattern::staticType();
    patternrow::staticType();
    movingbg::staticType();
}
