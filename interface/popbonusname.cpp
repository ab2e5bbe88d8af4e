/*
 * Plays a short text pop as one timed routine. started() finds the label, writes the text and
 * hides the children; run() then waits, shows them with a jiggle, waits again, and lets the text
 * rise and fade before removing the object.
 */
#include "interface/popbonusname.hpp"

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_motion.hpp"
#include "interface/popups.hpp"

ENGINE_DEFINE_TYPE(popbonusname, "popbonusname") {
    t.field("str", &popbonusname::str);
    t.field("delay", &popbonusname::delay);
    t.field("waktu", &popbonusname::waktu);
    t.field("go1", &popbonusname::go1);
    t.field("t1", &popbonusname::t1);
}

void popbonusname::awaken() {
    popups::noted("popbonusname", go);
}

void popbonusname::started() {
    // References already set are kept; the lookup by child name only fills empty ones.
    if (!go1) go1 = getchild("text1");
    if (!t1)
        if (engine::GameObject* text = go1.get()) t1 = text->getComponent<engine::RichTextLabel>();
    popups::settext(t1.get(), str);
    // Only the children are switched off, as the object itself has to go on running the routine.
    zub::setactivechildren(go, false);
    engine::startRoutine(*this, run());
}

engine::Routine popbonusname::run() {
    co_await engine::waitSeconds(delay);
    zub::setactivechildren(go, true);
    zub::jiggle(tr, 1.8f, 1.f, 0.8f, 1, true, 0.f);
    co_await engine::waitSeconds(waktu);
    engine::tween::localMoveAxisTo(*tr, engine::Axis::Y, wy() + 0.5f, 0.2f)
        .setEase(engine::Ease::InQuad);
    if (engine::RichTextLabel* label = t1.get()) engine::tween::fadeTo(*label, 0.f, 0.2f);
    // Matches the 0.2 s of the rise and the fade, so both can finish before the object goes.
    co_await engine::waitSeconds(0.2);
    die();
}
