/*
 * Moves the object by velocity times the engine's delta time on each update, and leaves it in
 * place while no engine is current.
 */
#include "engine/render/linear_mover.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"

namespace engine {

ENGINE_DEFINE_TYPE(LinearMover, "LinearMover") {
    t.field("velocity", &LinearMover::velocity);
}

void LinearMover::update() {
    const Engine* eng = Engine::current();
    if (!eng) return;
    Transform& t = transform();
    t.setPosition(t.position() + velocity * eng->time().deltaTime());
}

}  // namespace engine
