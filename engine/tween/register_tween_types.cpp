/*
 * Calls staticType() for its registering effect and discards the result.
 */
#include "engine/tween/register_tween_types.hpp"

#include "engine/tween/tween_animation.hpp"

namespace engine {

void registerTweenTypes() {
    (void)TweenAnimation::staticType();
}

}  // namespace engine
