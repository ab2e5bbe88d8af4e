/*
 * Destroys the whole game object that carries this component when it awakes.
 */
#include "services/OnlyInPelmark.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

ENGINE_DEFINE_TYPE(OnlyInPelmark, "OnlyInPelmark") {}

void OnlyInPelmark::awake() {
    engine::destroy(&gameObject());
}
