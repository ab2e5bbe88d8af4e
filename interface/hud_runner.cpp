#include "interface/hud_runner.hpp"

#include "engine/core/object.hpp"
#include "gameplay/runner/player.hpp"
#include "state/g.hpp"

namespace {
std::optional<hud::runnerview> standin;
}

hud::runnerview hud::runner() {
    if (standin) return *standin;
    runnerview v;
    if (const player* p = g.p.get()) {
        v.present = true;
        v.state = p->state;
        v.trampolining = p->trampolining;
    }
    return v;
}

void hud::setrunnerstandin(std::optional<runnerview> view) {
    standin = view;
}
