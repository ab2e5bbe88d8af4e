/*
 * Looks after the line of people: where the next one may stand, who is farthest ahead, which kind
 * comes next and how the run's objects are cleared. It works in place on the shared lists and
 * fields of g. lastperson() and onebeforelast() drop dead refs from g.en and sort it, so neither
 * may be called from inside a loop over that list.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "gameplay/enemy.hpp"
#include "state/commonclass.hpp"
#include "state/g.hpp"

namespace {

// Live people of the line, sorted by x, farthest ahead first (the order callers see after).
void sortLine() {
    // Dead refs go first because the comparison below dereferences both sides.
    std::erase_if(g.en, [](const engine::Ref<enemy>& e) { return !e; });
    if (g.en.size() > 1)
        std::stable_sort(g.en.begin(), g.en.end(),
                         [](const engine::Ref<enemy>& a, const engine::Ref<enemy>& b) {
                             return zub::x(&a->gameObject()) > zub::x(&b->gameObject());
                         });
}

bool standing(const std::string& kind) {
    for (auto& e : g.en)
        if (enemy* p = e.get(); p && p->nama == kind) return true;
    return false;
}

bool allowedHere(const std::string& kind) {
    if (g.bgstart == 2 || g.bgstart == 3) return kind != "en8" && kind != "en30" && kind != "en46";
    return true;
}

template <class T>
void destroyAll(std::vector<engine::Ref<T>>& list) {
    // The handle is resolved to a plain Object and its kind tested at run time, so one template
    // serves lists of components and lists of game objects.
    for (auto& r : list)
        if (engine::Object* o = engine::resolveHandle(r.handle())) {
            if (auto* c = dynamic_cast<engine::Component*>(o))
                zub::kill(&c->gameObject(), 0);
            else
                zub::kill(static_cast<engine::GameObject*>(o), 0);
        }
    list.clear();
}

}  // namespace

// The spot only moves forward, and stays at least g.closerange past the last person. With xx 50,
// g.nextperson 40, g.camxmin 60, the last person at 58 and a closerange of 5, it goes 50, 60, then
// 63. An infinite g.nextperson is left out of the first maximum, or it would win every time.
void commonclass::setnextperson(float xx) {
    // +infinity marks a special world that places its objects itself.
    if (!(std::isinf(g.nextperson) && g.nextperson > 0)) xx = std::max(xx, g.nextperson);
    g.nextperson = std::max(xx, g.camxmin);
    if (enemy* last = g.lastperson.get())
        g.nextperson = std::max(zub::x(&last->gameObject()) + g.closerange, g.nextperson);
}

enemy* commonclass::lastperson() {
    sortLine();
    return g.en.empty() ? nullptr : g.en.front().get();
}

enemy* commonclass::onebeforelast() {
    sortLine();
    return g.en.size() < 2 ? nullptr : g.en[1].get();
}

void commonclass::removepeopleafter(float xpos) {
    for (auto& r : g.en) {
        enemy* p = r.get();
        if (!p || zub::x(&p->gameObject()) <= xpos) continue;
        // Moved far back instead of erased, so the loop walks an unchanged list; someone exactly
        // at xpos stays.
        zub::x(&p->gameObject(), -100.f);
        if (p->nama == "bonus9")
            if (engine::GameObject* rider = zub::find("en9(Clone)")) zub::kill(rider, 0);
    }
    for (auto& r : g.misc)
        if (engine::GameObject* o = r.get(); o && zub::x(o) > xpos) zub::move(o, -100.f, 0.f);
}

std::string commonclass::getrandomperson() {
    // Bounded: when every kind is excluded (all standing, say) the line still gets someone.
    const size_t limit = std::max<size_t>(g.enemytype.size() * 4, 16);
    // Three kinds allow 16 redraws, ten allow 40.
    std::string kind = zub::getrandom(g.enemytype, "enemytype");
    for (size_t tries = 0; tries < limit && (standing(kind) || !allowedHere(kind)); ++tries)
        kind = zub::getrandom(g.enemytype, "enemytype");
    // A kind already standing is accepted once the redraws run out, but a barred one is replaced:
    // first by an allowed kind nobody has, then by any allowed kind. It is returned only when the
    // whole list is barred.
    if (!allowedHere(kind)) {
        for (const std::string& k : g.enemytype)
            if (allowedHere(k) && !standing(k)) return k;
        for (const std::string& k : g.enemytype)
            if (allowedHere(k)) return k;
    }
    return kind;
}

void commonclass::clearenemies() {
    destroyAll(g.en);
    destroyAll(g.enfly);
    destroyAll(g.misc);
    destroyAll(g.allcoins);
}

bool commonclass::adaflyingenemy() {
    return !g.enfly.empty();
}

void commonclass::removeobject(const std::string& nama, float delay) {
    engine::GameObject* o = zub::find(nama);
    if (!o) return;
    engine::tween::scaleTo(o->transform(), engine::Vec3(0.001f), 0.15f)
        .setDelay(delay)
        .setUnscaled(true);
    // With a delay of 0.5 the shrink is set for 0.5 to 0.65 and the kill gets 1.5, leaving room
    // for the shrink to finish.
    zub::kill(o, delay + 1.f);
}
