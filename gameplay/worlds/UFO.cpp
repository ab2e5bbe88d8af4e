/*
 * Builds the saucer from two mirrored halves and plays its light ray. started() sets the countdown
 * d, and loop() has animateray() lower it each frame and choose the ray's phase from d, ska and
 * uda.
 */
#include "gameplay/worlds/UFO.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "framework/zubanimation.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"

ENGINE_DEFINE_TYPE(UFO, "UFO") {
    t.field("ray", &UFO::ray);
    t.field("ska", &UFO::ska);
    t.field("uda", &UFO::uda);
}

void UFO::started() {
    const bool inspace = g.bgnow == kBgSpace;
    // d drops before it is tested, so the ray flickers for 19 frames in space and 69 elsewhere.
    d = inspace ? 20 : 70;
    y(11);
    zub::attachani("UFO", -0.01f, 0, tr, "m4", 110, false);
    if (engine::GameObject* mirrored = zub::attachani("UFO", 0.01f, 0, tr, "m4", 110, false))
        zub::setscale(mirrored, -1, 1);
    // Ends any tween still held under the shared id before the new drop, which is relative: from
    // 11 to 7.
    if (inspace) {
        engine::tween::killById(engine::TweenId(std::string("UFO")));
        engine::tween::localMoveAxisTo(*tr, engine::Axis::Y, -4, 0.4f)
            .setRelative(true)
            .setEase(engine::Ease::OutCirc)
            .setDelay(0.4f)
            .setId("UFO");
    }
}

void UFO::loop() {
    animateray();
}

void UFO::animateray() {
    d -= 1;
    engine::Transform* light = ray.get();
    if (d >= 1) {
        ska = 1 + zub::randomf(0.2f);
        if (light) zub::setscale(light, ska, 1);
    } else if (ska > 0.03f) {
        // From a width of 1, ten steps bring it under 0.03.
        ska *= 0.7f;
        if (light) zub::setscale(light, ska, 1);
    } else if (!uda) {
        uda = true;
        if (light) zub::kill(&light->gameObject(), 0);
        ray = nullptr;
    }
    if (d < -200) die();
}
