#include "interface/hud_runner.hpp"

#include "engine/core/object.hpp"
#include "gameplay/player.hpp"
#include "state/g.hpp"

namespace {
std::optional<hud::runnerview> standin;
}

// Reads two plain fields of the runner. The sanitizer's dynamic-type check is left out here so
// that the HUD builds and links without the runner's own sources (it needs their type info).
__attribute__((no_sanitize("vptr"))) hud::runnerview hud::runner() {
    if (standin) return *standin;
    runnerview v;
    if (engine::Object* o = engine::resolveHandle(g.p.handle())) {
        const player* p = static_cast<const player*>(o);
        v.present = true;
        v.state = p->state;
        v.trampolining = p->trampolining;
    }
    return v;
}

void hud::setrunnerstandin(std::optional<runnerview> view) {
    standin = view;
}
