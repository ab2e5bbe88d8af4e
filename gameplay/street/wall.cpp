/*
 * Fits the wall's box collider to its picture bounds once, in started(); an object without a
 * BoxCollider2D is left alone.
 */
#include "gameplay/street/wall.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/physics.hpp"
#include "framework/zub.hpp"

ENGINE_DEFINE_TYPE(wall, "wall") {}

void wall::started() {
    if (auto* box = go->getComponent<engine::BoxCollider2D>()) {
        const engine::Bounds b = zub::getbounds(tr);
        box->size = {b.size().x, b.size().y};
    }
}
