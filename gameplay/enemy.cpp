/*
 * Works out an actor's kind from its object name and gives the remaining hooks of the base empty
 * bodies. The routines among them end as soon as they run, so starting one has no effect.
 */
#include "gameplay/enemy.hpp"

#include "engine/core/game_object.hpp"

// Stand-in bodies until the people base is built; only the kind is read today.
ENGINE_DEFINE_TYPE(enemy, "enemy") {
    t.field("nama", &enemy::nama);
    t.method("hit", &enemy::hit).method("hitcar", &enemy::hitcar);
}

void enemy::awaken() {
    // A kind that is already set wins over the object name. Otherwise one trailing suffix is cut,
    // so "pencil2(Clone)" becomes "pencil2" and a name without it stays whole.
    if (!nama.empty()) return;
    nama = gameObject().name();
    const std::string clone = "(Clone)";
    if (nama.size() >= clone.size() &&
        nama.compare(nama.size() - clone.size(), clone.size(), clone) == 0)
        nama.erase(nama.size() - clone.size());
}
void enemy::started() {}
void enemy::loop() {}
void enemy::removed() {}
void enemy::initenemy() {}
engine::Routine enemy::begin() {
    co_return;
}
void enemy::cekout() {}
void enemy::move() {}
void enemy::bounce() {}
void enemy::hit() {}
void enemy::hitcar() {}
void enemy::popcoins() {}
void enemy::sayVO() {}
engine::Routine enemy::gothit() {
    co_return;
}
engine::Routine enemy::gothitcar(int) {
    co_return;
}
