/*
 * Switches a figure between two acts to follow the sign of its grandparent's x scale, which is
 * read again on each loop() call.
 */
#include "framework/preacherbody.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "framework/zub.hpp"

ENGINE_DEFINE_TYPE(preacherbody, "preacherbody") {}

void preacherbody::started() {
    // Positions both acts, ending on preacherbody1; loop() only switches and sets no position.
    for (const char* name : {"preacherbody2", "preacherbody1"}) {
        act(name);
        if (engine::GameObject* shown = actgo.get()) zub::setpos(shown, -0.27f, 0.5f);
    }
    engine::Transform* p = tr->parent();
    pr = p ? p->parent() : nullptr;
    if (!pr)
        zub::trace("preacherbody: " + go->name() +
                   " has no owner two levels up; facing not followed");
}

void preacherbody::loop() {
    engine::Transform* owner = pr.get();
    if (!owner) return;
    act(zub::scaleX(owner) > 0 ? "preacherbody1" : "preacherbody2");
}
