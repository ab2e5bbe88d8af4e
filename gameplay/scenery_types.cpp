/*
 * Registers the scenery component types through their staticType() calls, SceneryPiece first and
 * the self-replicating and looping pieces after it. A further scenery type has to be added to this
 * list to be registered here.
 */
#include "gameplay/scenery_types.hpp"

#include "gameplay/bgpattern.hpp"
#include "gameplay/bgslice.hpp"
#include "gameplay/cloud.hpp"
#include "gameplay/house.hpp"
#include "gameplay/movingbg.hpp"
#include "gameplay/patternrow.hpp"
#include "gameplay/simplecloud.hpp"
#include "gameplay/tree1.hpp"
#include "gameplay/tree2.hpp"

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
