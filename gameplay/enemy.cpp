#include "gameplay/enemy.hpp"

#include "engine/core/game_object.hpp"

ENGINE_DEFINE_TYPE(enemy, "enemy") {
    t.field("nama", &enemy::nama);
    t.method("hit", &enemy::hit).method("hitcar", &enemy::hitcar);
}

void enemy::awaken() {
    if (!nama.empty()) return;
    nama = gameObject().name();
    const std::string clone = "(Clone)";
    if (nama.size() >= clone.size() &&
        nama.compare(nama.size() - clone.size(), clone.size(), clone) == 0)
        nama.erase(nama.size() - clone.size());
}
