#include "gameplay/scenery/cloud.hpp"

#include "engine/core/game_object.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "gameplay/runner/player.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(cloud, "cloud") {}

void cloud::place() {
    placed = true;
    // On a duck chain the runner is high up: the clouds go above it. Without a runner (a
    // scenery-only scene) the usual rule holds.
    if (player* p = g.p.get(); g.uphigh && p)
        wy(p->wy() + 3 + zub::randomf(2));
    else
        y(zub::randomf(2) + 3 + zub::randomf(g.screenoffset));
    if (engine::ToolkitCamera* cam = g.camera.get(); cam && cam->zoom > 0 && cam->zoom < 1)
        y(y() + zub::randomf(1.5f / cam->zoom));
    const std::string pic = zub::getrandom(g.cloudtype, "cloudtype");
    if (!pic.empty()) zub::setpic(sprite.get(), pic);
    mirrorhalfthetime();
}

engine::Routine cloud::cekout() {
    if (!uda) {
        co_await engine::nextFrame();
        if (!placed) place();
        co_await engine::nextFrame();
        while (g.paused != 0 || !(wx() < g.camxmax + 3))
            co_await engine::nextFrame();
        replicate("cloud", x() + 1 + zub::randomf(2),
                  zub::randomf(2) + 3 + zub::randomf(g.screenoffset), false);
    }
    // The width the display object measured when it started (the template's picture).
    co_await diewhen([this] { return wx() + wid + 1 < g.camxmin - 1; });
}
