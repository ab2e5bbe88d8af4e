/*
 * Runs a chain of clouds in local x: each places itself, waits for the right view edge, makes the
 * next one and then waits to die. placed and uda keep a re-enabled cloud from repeating finished
 * steps.
 */
#include "gameplay/scenery/simplecloud.hpp"

#include "engine/core/game_object.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(simplecloud, "simplecloud") {}

void simplecloud::place() {
    placed = true;
    y(zub::randomf(8) - 1 + zub::randomf(g.screenoffset));
    const std::string pic = zub::getrandom(g.simplecloudtype, "simplecloudtype");
    if (!pic.empty()) zub::setpic(sprite.get(), pic);
    mirrorhalfthetime();
}

engine::Routine simplecloud::cekout() {
    if (!uda) {
        co_await engine::nextFrame();
        if (!placed) place();
        co_await engine::nextFrame();
        while (!(x() < g.camxmax + 3))
            co_await engine::nextFrame();
        // The width check is off because this routine never calls measure(); y 0 is provisional,
        // as the new cloud's place() sets its own.
        replicate("simplecloud", g.camxmax + 4 + zub::randomf(2), 0, false);
    }
    co_await diewhen([this] { return x() + wid + 1 < g.camxmin - 1; });
}
