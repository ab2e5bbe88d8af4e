#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"
#include "state/rules/lineperson.hpp"

namespace {

// Live people of the line, farthest ahead first. A sorted copy: g.en itself stays in
// creation order, which the gap filler walks oldest first.
std::vector<LinePerson*> sortedLine() {
    std::vector<LinePerson*> line;
    line.reserve(g.en.size());
    for (const auto& r : g.en)
        if (LinePerson* p = LinePerson::of(r.handle())) line.push_back(p);
    std::stable_sort(line.begin(), line.end(), [](LinePerson* a, LinePerson* b) {
        return zub::x(&a->gameObject()) > zub::x(&b->gameObject());
    });
    return line;
}

bool standing(const std::string& kind) {
    for (auto& e : g.en)
        if (LinePerson* p = LinePerson::of(e.handle()); p && p->nama == kind) return true;
    return false;
}

bool allowedHere(const std::string& kind) {
    if (g.bgstart == kBgPark || g.bgstart == kBgDesert)
        return kind != "en8" && kind != "en30" && kind != "en46";
    return true;
}

// The object a list's entry stands for: a game object itself, or a component's (the lists of
// people, flyers and coins hold components). Known by the list's type, without a cast that
// asks the object (a world's return clears hundreds).
engine::GameObject* ownerOf(engine::Object* o, const engine::GameObject*) {
    return static_cast<engine::GameObject*>(o);
}
template <class T>
engine::GameObject* ownerOf(engine::Object* o, const T*) {
    return &static_cast<engine::Component*>(o)->gameObject();
}

// Destroys every member. Members leave the list in their destroy hooks and may add others
// there, so each round walks a snapshot, until the list stays empty (bounded).
template <class T>
void destroyAll(std::vector<engine::Ref<T>>& list) {
    for (int round = 0; round < 8 && !list.empty(); ++round) {
        std::vector<engine::Ref<T>> snapshot;
        snapshot.swap(list);
        for (auto& r : snapshot)
            if (engine::Object* o = engine::resolveHandle(r.handle()))
                zub::kill(ownerOf(o, static_cast<const T*>(nullptr)), 0);
    }
    list.clear();
}

}  // namespace

void commonclass::setnextperson(float xx) {
    // +infinity marks a special world that places its objects itself.
    if (!(std::isinf(g.nextperson) && g.nextperson > 0)) xx = std::max(xx, g.nextperson);
    g.nextperson = std::max(xx, g.camxmin);
    if (LinePerson* last = LinePerson::of(g.lastperson.handle()))
        g.nextperson = std::max(zub::x(&last->gameObject()) + g.closerange, g.nextperson);
}

LinePerson* commonclass::lastperson() {
    std::vector<LinePerson*> line = sortedLine();
    return line.empty() ? nullptr : line.front();
}

LinePerson* commonclass::onebeforelast() {
    std::vector<LinePerson*> line = sortedLine();
    return line.size() < 2 ? nullptr : line[1];
}

void commonclass::removepeopleafter(float xpos) {
    // Killing the rider runs its destroy hook, which leaves g.en: walk a snapshot.
    const std::vector<engine::Ref<enemy>> people = g.en;
    for (const auto& r : people) {
        LinePerson* p = LinePerson::of(r.handle());
        if (!p || zub::x(&p->gameObject()) <= xpos) continue;
        zub::x(&p->gameObject(), -100.f);
        if (p->nama == "bonus9")
            if (engine::GameObject* rider = zub::find("en9(Clone)")) zub::kill(rider, 0);
    }
    const std::vector<engine::Ref<engine::GameObject>> traps = g.misc;
    for (const auto& r : traps)
        if (engine::GameObject* o = r.get(); o && zub::x(o) > xpos) zub::move(o, -100.f, 0.f);
}

std::string commonclass::getrandomperson() {
    // Bounded: when every kind is excluded (all standing, say) the line still gets someone.
    const size_t limit = std::max<size_t>(g.enemytype.size() * 4, 16);
    std::string kind = zub::getrandom(g.enemytype, "enemytype");
    for (size_t tries = 0; tries < limit && (standing(kind) || !allowedHere(kind)); ++tries)
        kind = zub::getrandom(g.enemytype, "enemytype");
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
    removeobject(zub::find(nama), delay);
}

void commonclass::removeobject(engine::GameObject* o, float delay) {
    if (!o) return;
    engine::tween::scaleTo(o->transform(), engine::Vec3(0.001f), 0.15f)
        .setDelay(delay)
        .setUnscaled(true);
    zub::kill(o, delay + 1.f);
}
