/*
 * Carries the runner on a ride timed by one countdown. d starts at 500 and runs on below zero to
 * time the ending: the end act at 0, the release of g.grom at -5 and the stop at -40. loop calls
 * move until then and cekout afterwards. Contacts come in separately through the trigger and go
 * straight to the person's hitcar.
 */
#include "gameplay/companions/bonus5run.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/physics/physics.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "framework/zub_sound.hpp"
#include "framework/zubclip.hpp"
#include "gameplay/runner/followplayer.hpp"
#include "gameplay/street/enemy.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(bonus5run, "bonus5run") {
    t.field("coinsource", &bonus5run::coinsource);
}

void bonus5run::started() {
    sortinglayer = "m3";
    sortingorder = 0;
    g.grom = this;
    state = 1;
    xs = 0.2f;
    d = 500;
    act("bonus5run");
}

void bonus5run::loop() {
    if (state == 1)
        move();
    else if (state == 2)
        cekout();
}

// Another ride may hold g.grom by now, so only this ride's handle or a dead one is cleared.
void bonus5run::removed() {
    // Refs read null from the destroy on: compare the handles.
    if (g.grom == engine::Ref<bonus5run>(this) || !g.grom) g.grom = nullptr;
}

void bonus5run::onTriggerEnter2D(engine::Collider2D& other) {
    // The person is looked for on the collider's parent, so a collider without a parent is
    // ignored.
    engine::Transform* parent = other.gameObject().transform().parent();
    if (!parent) return;
    if (enemy* person = parent->gameObject().getComponent<enemy>()) person->hitcar();
}

void bonus5run::move() {
    x(x() + xs);
    y(g.yland - zub::randomf(0.03f));
    d -= 1;
    if (d >= 1 && d <= 99) {
        bool ahead = false;
        for (const auto& r : g.en)
            if (enemy* e = r.get(); e && e->x() > x() + 2 && e->x() < x() + 5) {
                ahead = true;
                break;
            }
        if (!ahead) d = 0;
    }
    // d is exactly 0 on one call only, whether counted down or cut short above, so the end act
    // starts once.
    if (d == 0) act("bonus5runend");
    if (d < 0) {
        // By the release at -5, the speed of 0.2 has dropped to about 0.118.
        xs *= 0.9f;
        if (d == -5) {
            g.grom = nullptr;
            g.nextbonus = std::max(g.nextbonus, g.xnow + 20);
        }
        if (d == -40) state = 2;
    }
    engine::GameObject* shown = actgo.get();
    // Without a shown act the frame is -1, which matches no footfall.
    framenow = shown ? zub::getcurrentframe(shown) : -1;
    if (state == 1 && d >= -19 && footfall(framenow)) {
        zub::playsound("zdinostep", 1, 0);
        if (engine::ToolkitCamera* cam = g.camera.get())
            if (auto* f = cam->gameObject().getComponent<followplayer>()) f->shake = 10;
    }
}

void bonus5run::cekout() {
    if (x() < g.camxmin - 7) die();
}
