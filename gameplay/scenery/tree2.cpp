/*
 * Grows a tree row in which each tree sets itself up once, replicates near the right camera limit
 * and then waits to die behind the left one. placed guards the setup and uda the replication when
 * the object is enabled again.
 */
#include "gameplay/scenery/tree2.hpp"

#include "engine/core/game_object.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"

ENGINE_DEFINE_TYPE(tree2, "tree2") {
    t.field("xadd", &tree2::xadd);
}

void tree2::place() {
    placed = true;
    // Read before the fair's drop, so drops do not add up along the row.
    ymade = y();
    std::string pic;
    if (g.bgnow == kBgFair) {
        setspritescale(0.3f);
        xadd = zub::randomf(0.5f);
        y(y() - zub::randomf(0.1f));
        pic = zub::getrandom(g.fairtreetype, "fairtreetype");
    } else {
        pic = zub::getrandom(g.treetype, "treetype");
    }
    if (!pic.empty()) zub::setpic(sprite.get(), pic);
}

engine::Routine tree2::cekout() {
    if (!uda) {
        co_await engine::nextFrame();
        if (!placed) place();
        measure();
        while (!(wx() < g.camxmax + 3))
            co_await engine::nextFrame();
        // At x 4 with width 2, a random gap of 0.5 and xadd 0.25, the successor lands at x 6.75.
        replicate("tree2", x() + wid + zub::randomf(1) + xadd, ymade, true);
    }
    co_await diewhen([this] { return wx() + wid + 1 < g.camxmin - 1; });
}
