/*
 * Shows the progress between two multiplier thresholds as a bar that grows once. started works out
 * the ratio from g, turns it into a target width, sets the bar to its shortest width and starts
 * grow, which waits a second and then tweens to the target. The two static functions do the
 * arithmetic on their arguments alone and do not read g.
 */
#include "interface/popgoal.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/toolkit/sliced_sprite.hpp"
#include "engine/tween/tween_api.hpp"
#include "interface/popups.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(popgoal, "popgoal") {
    t.field("barwid", &popgoal::barwid);
    t.field("barmax", &popgoal::barmax);
    t.field("minvalue", &popgoal::minvalue);
    t.field("completedratio", &popgoal::completedratio);
    t.field("bar", &popgoal::bar);
    t.field("txt", &popgoal::txt);
}

float popgoal::ratiofor(float xnow, float prev, float next) {
    const double span = static_cast<double>(next) - prev;
    // Written as a negated test so that a NaN span is caught too. With prev 100, next 300 and xnow
    // 150 the span is 200 and the result 0.25.
    if (!(span > 0) || !std::isfinite(span)) return 0.f;
    const double r = (static_cast<double>(xnow) - prev) / span;
    if (!std::isfinite(r)) return 0.f;
    return static_cast<float>(std::clamp(r, 0.0, 1.0));
}

int popgoal::widthfor(float ratio, int multiplier, int max, int min) {
    double r = std::isfinite(ratio) ? std::clamp(static_cast<double>(ratio), 0.0, 1.0) : 0.0;
    // From multiplier 2 on, a ratio above 0.3 gains 30% of what is left, capped at 0.99: 0.5
    // becomes 0.65, which is 208 of 320 pixels.
    if (multiplier >= 2 && r > 0.3) r = std::min(r + (1 - r) * 0.3, 0.99);
    int w = static_cast<int>(r * max);
    if (w < min) w = min;
    // Applied last, so it wins over `min` when the two conflict. A full ratio with max 320 ends at
    // 308, never at the full length.
    if (w > max - 12) w = max - 12;
    return w;
}

void popgoal::started() {
    popups::directlabels(go);
    barmax = 320;
    if (engine::RichTextLabel* label = txt.get())
        label->setText(std::string("x").append(std::to_string(g.multiplier + 1)));
    minvalue = 20;
    completedratio = ratiofor(g.xnow, g.prevmultiplier, g.nextmultiplier);
    barwid = widthfor(completedratio, g.multiplier, barmax, minvalue);
    if (engine::SlicedSprite* b = bar.get()) b->dimensions = {static_cast<float>(minvalue), 18.f};
    engine::startRoutine(*this, grow());
}

engine::Routine popgoal::grow() {
    co_await engine::waitSeconds(1);
    // The callback reaches the panel and its bar through refs at each step, so a step does nothing
    // once either is gone.
    engine::Ref<popgoal> self(this);
    engine::tween::value(
        static_cast<float>(minvalue), static_cast<float>(barwid), 0.5f,
        [self](float v) {
            if (popgoal* p = self.get())
                if (engine::SlicedSprite* b = p->bar.get())
                    b->dimensions = {static_cast<float>(static_cast<int>(v)), 18.f};
        },
        go)
        .setEase(engine::Ease::InOutCirc);
}
