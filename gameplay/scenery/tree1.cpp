/*
 * Grows a tree row: each tree places and measures itself, waits until it is less than 3 units
 * beyond the right camera limit, makes its successor and then waits to die. View tests use world
 * x, while the successor is placed in local x.
 */
#include "gameplay/scenery/tree1.hpp"

#include "engine/core/game_object.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"

ENGINE_DEFINE_TYPE(tree1, "tree1") {
    t.field("xadd", &tree1::xadd);
    t.field("ypos", &tree1::ypos);
}

void tree1::place() {
    placed = true;
    // Saved before the random drop, because the successor starts from it; handing on the dropped y
    // would sink the row tree by tree.
    ypos = y();
    std::string pic;
    if (g.bgnow == kBgFair) {
        setspritescale(0.5f);
        xadd = zub::randomf(2) - 0.5f;
        y(y() - zub::randomf(1));
        pic = zub::getrandom(g.fairtreetype, "fairtreetype");
    } else {
        y(y() - zub::randomf(1.6f));
        pic = zub::getrandom(g.treetype, "treetype");
    }
    if (!pic.empty()) zub::setpic(sprite.get(), pic);
}

engine::Routine tree1::cekout() {
    if (!uda) {
        // The maker places a new tree after making it, so the baseline is read a frame later.
        co_await engine::nextFrame();
        if (!placed) place();
        // Comes after place(), since the picture and the fair's scale change the bounds.
        measure();
        while (!(wx() < g.camxmax + 3))
            co_await engine::nextFrame();
        replicate("tree1", x() + wid + xadd, ypos, true);
    }
    co_await diewhen([this] { return wx() + wid + 1 < g.camxmin - 1; });
}
