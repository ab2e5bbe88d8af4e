#include "gameplay/street/movingenemy.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/routine/routine_system.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "framework/zub_sound.hpp"
#include "gameplay/street/street_measure.hpp"
#include "state/g.hpp"
#include "state/rules/commonclass.hpp"

ENGINE_DEFINE_TYPE(movingenemy, "movingenemy") {
    t.field("state", &movingenemy::state);
}

namespace {

bool among(const std::string& kind, std::initializer_list<const char*> kinds) {
    for (const char* k : kinds)
        if (kind == k) return true;
    return false;
}

}  // namespace

bool movingenemy::pacing(const std::string& kind) {
    return among(kind, {"bonus1", "bonus2", "bonus3", "bonus4", "bonus8"});
}

bool movingenemy::standing(const std::string& kind) {
    return among(kind, {"bonus5", "bonus6", "bonus7", "bonus9"});
}

void movingenemy::started() {
    engine::startRoutine(*this, begin());
}

engine::Routine movingenemy::begin() {
    initenemy();
    state = 0;
    // Nobody else is made until this one has placed itself.
    g.nextperson = std::numeric_limits<float>::infinity();
    placednext = false;
    co_await engine::nextFrame();

    // Sent off behind the view before it could place itself (a flyer clearing the street, a
    // fresh crowd): placing now would bring it back ahead. It goes, and hands the spot on.
    if (x() < g.camxmin - 1 - wid) {
        die();
        co_return;
    }
    place();
    if (!gameObject().isAlive()) co_return;
    for (;;) {
        if (g.paused == 0) {
            move();
            if (!gameObject().isAlive()) co_return;
            cekout();
        }
        co_await engine::nextFrame();
    }
}

void movingenemy::place() {
    // Taking the portal's holder opens the portal in that very tick, and the bus's holder
    // calls the bus: their pictures are asked for while the holder walks in.
    if (nama == "bonus1") zub::warmprefab("voidportal");
    if (nama == "bonus8") zub::warmprefab("bus");
    // The measured size (an act not drawn yet measures nothing: the table's size stays); the
    // table's half width stays in any case (the spacing uses it).
    const float tablehwid = hwid;
    remeasure(*this);
    hwid = tablehwid;
    float b = x();
    if (LinePerson* p = commonclass::lastperson()) b = p->x() + 0.5f * p->wid + 0.5f * wid;
    xmin = b;
    xs = -0.025f;
    xmax = std::max(b + 8, g.landingspot);

    if (pacing(nama)) {
        xmax = xmin + 3 + zub::randomf(1);
        x(xmax);
        commonclass::setnextperson(x() + 3);
        placednext = true;
        flipX(-flipX());
        if (nama == "bonus3") g.nextmovingenemy = std::max(g.nextmovingenemy, g.enemycount + 5);
        commonclass::highlight(this);
    } else if (standing(nama)) {
        xs = 0;
        x(xmin + 2.5f + zub::randomf(1));
        commonclass::setnextperson(x() + 4.5f + zub::randomf(1));
        placednext = true;
        commonclass::highlight(this);
        if (nama == "bonus9") {
            x(x() - 1.5f);
            zub::make("en9", x() + 1.6f, g.yland, nullptr, "all", 0);
        } else if (nama == "bonus5") {
            x(x() - 1.5f);
        }
    } else {
        x(xmax + 2);
        if (nama == "en58") {
            xs = -0.08f;
            x(xmax + 7);
            commonclass::setnextperson(x() + 0.5f);
        } else if (nama == "en11" || nama == "en31") {
            xs = -0.05f;
            commonclass::setnextperson(x() + 1);
        } else {
            xs = -0.035f;
            commonclass::setnextperson(x() + 3);
        }
        placednext = true;
        if (among(nama, {"en11", "en31", "en35", "en58", "en59"})) flipX(-flipX());
        if (nama == "en29" && zub::find("bonus3(Clone)")) {
            commonclass::setnextperson(g.camxmax + 1);
            die();
            return;
        }
    }
    x(x() + hwid);
}

void movingenemy::hit() {
    // The reactions belong to the landing that takes the bonus, like the base's one hit.
    if (!uda) {
        if (nama == "bonus1") {
            ys = 0;
            grav = 0;
            y(g.yland);
        } else if (nama == "bonus5") {
            engine::startRoutine(*this, grom());
        } else if (nama == "bonus8") {
            schoolbus();
        } else if (nama == "bonus9") {
            const int n = 10 * g.multiplier;
            commonclass::makecoins(&gameObject(), n, 0.3f);
            commonclass::popcoins(n, x(), y() + hei + 0.3f);
            zub::playsound("zbonuscoins", 1, 0);
        } else if (nama == "bonus3" || nama == "bonus4") {
            // The runner reads this holder's kind later in the same landing.
            engine::startRoutine(*this, goaway());
        }
    }
    enemy::hit();
}

engine::Routine movingenemy::goaway() {
    co_await engine::endOfFrame();
    die();
}

engine::Routine movingenemy::grom() {
    // Counted on running frames, like the runner's own roar.
    d = g.gromroarframes - 1;
    while (d > 0) {
        if (g.paused == 0) d -= 1;
        co_await engine::nextFrame();
    }
    if (engine::GameObject* ride = zub::make("bonus5run", x(), y(), nullptr, "all", 0)) {
        // The runner rides g.grom from the end of its roar; publish the companion at once.
        if (const engine::TypeInfo* type = zub::GetComponentTypeByName("bonus5run"))
            if (engine::Component* c = ride->getComponent(*type))
                g.grom = engine::Ref<bonus5run>::fromHandle(c->handle());
    }
    co_await engine::nextFrame();
    die();
}

void movingenemy::schoolbus() {
    zub::make("bus", g.camxmin - 2, g.yland, nullptr, "all", 0);
}

void movingenemy::removed() {
    if (nama.find("bonus") != std::string::npos)
        g.nextbonus = std::min(g.nextbonus, g.xnow + 0.4f * g.bonusspacing);
    enemy::removed();
}
