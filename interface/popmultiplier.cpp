/*
 * Announces g.multiplier in a banner and removes it after a timed exit. started fills the
 * translated pattern, plays the sound and the pop-in and starts run, which shrinks the banner, may
 * report an achievement and calls die. The text uses the multiplier at the start, while the
 * achievement test reads it again at the end, so the two can see different values.
 */
#include "interface/popmultiplier.hpp"

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/l10n/format.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_motion.hpp"
#include "framework/zub_sound.hpp"
#include "interface/popups.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"

ENGINE_DEFINE_TYPE(popmultiplier, "popmultiplier") {
    t.field("txt", &popmultiplier::txt);
    t.field("multiplier", &popmultiplier::multiplier);
}

std::string popmultiplier::textfor(const std::string& pattern, int n) {
    // For n = 3 the list holds "3", so a pattern "x{0}!" gives "x3!".
    const std::vector<std::string> args{std::to_string(n)};
    return engine::formatText(pattern, args);
}

void popmultiplier::awaken() {
    popups::noted("popmultiplier", go);
}

void popmultiplier::started() {
    if (!txt)
        if (engine::GameObject* text = getchild("text"))
            txt = text->getComponent<engine::RichTextLabel>();
    // A translation is data: it fills one placeholder and is never read as a format string.
    popups::settext(txt.get(), textfor(engine::Localization::translate(multiplier), g.multiplier));
    zub::playsound("zbonusmax", 1, 0);
    zub::jiggle(tr, 1.6f, 1.f, 0.8f, 1, true, 0.f);
    engine::startRoutine(*this, run());
}

engine::Routine popmultiplier::run() {
    co_await engine::waitSeconds(1.6);
    // Ends the pop-in first, so that two tweens do not drive the same scale.
    engine::tween::killTweensOf(*tr);
    engine::tween::scaleTo(*tr, 0.001f, 0.5f).setUnscaled(true);
    // Real seconds match the unscaled shrink. The scaled wait after it stands still during a
    // pause, so the achievement and die come only once time runs again.
    co_await engine::waitRealSeconds(0.5);
    co_await engine::waitSeconds(0.15);
    if (g.multiplier >= 2) commonclass::achievement(kAchievementDoubleUp);
    die();
}
