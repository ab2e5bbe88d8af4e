/*
 * Pays a combo bonus into g.score and shows it with a praise text. awaken turns the renderers off,
 * started credits the points, fills the labels and turns the renderers on again, and run times the
 * exit. Both started and removed call credit, and the `credited` flag lets only the first call
 * count.
 */
#include "interface/popscoremessage.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_motion.hpp"
#include "framework/zub_sound.hpp"
#include "interface/popups.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(popscoremessage, "popscoremessage") {
    t.field("txt1", &popscoremessage::txt1);
    t.field("txt2", &popscoremessage::txt2);
    t.field("num", &popscoremessage::num);
    t.field("waktu", &popscoremessage::waktu);
}

int popscoremessage::pointsfor(int n) {
    if (n <= 0 || g.pts <= 0) return 0;
    // The cast widens the product to 64 bits before it is capped to an int. With g.pts 10 and n 4
    // it is 10 x 4 x 5 = 200.
    const int64_t p = static_cast<int64_t>(g.pts) * n * (static_cast<int64_t>(n) + 1);
    return static_cast<int>(std::min<int64_t>(p, std::numeric_limits<int>::max()));
}

std::string popscoremessage::praisefor(int n) {
    // Stops at the shorter list, so the index fits both. The first match wins, so the ranges need
    // to ascend; with ranges 3 and 5, an n of 3 is not below the first and takes the second
    // message.
    const size_t count = std::min(g.scorerange.size(), g.scoremessage.size());
    for (size_t i = 0; i < count; ++i)
        if (n < g.scorerange[i]) return g.scoremessage[i];
    return {};
}

void popscoremessage::awaken() {
    popups::noted("popscoremessage", go);
    popups::drawn(go, false);  // its texts come at its start
}

void popscoremessage::credit() {
    if (credited) return;
    credited = true;
    points = pointsfor(num);
    // Added in 64 bits and then capped, so a score near the largest int stops there instead of
    // wrapping to a negative one.
    const int64_t score = static_cast<int64_t>(g.score) + points;
    g.score = static_cast<int>(std::min<int64_t>(score, std::numeric_limits<int>::max()));
    popups::notedcombo(points, praisefor(num));
}

void popscoremessage::started() {
    // Comes before the texts, because `points` is 0 until credit sets it and the label would read
    // "+0".
    credit();
    if (engine::RichTextLabel* label = txt1.get())
        popups::showterm(&label->gameObject(), praisefor(num));
    // Digits keep their order in every language.
    if (engine::RichTextLabel* label = txt2.get())
        label->setText(std::string("+").append(std::to_string(points)));
    popups::drawn(go, true);
    zub::playsound("zbonusscore", 1, 0);
    zub::jiggle(tr, 1.6f, 1.f, 0.8f, 1, true, 0.f);
    engine::startRoutine(*this, run());
}

void popscoremessage::removed() {
    credit();
}

engine::Routine popscoremessage::run() {
    co_await engine::waitSeconds(waktu);
    engine::tween::killTweensOf(*tr);
    engine::tween::scaleTo(*tr, 0.001f, 0.15f).setUnscaled(true);
    co_await engine::waitRealSeconds(0.15);
    co_await engine::waitSeconds(0.15);
    die();
}
