/*
 * Polls the run's totals in g on each loop and compares them with the values last drawn. A changed
 * value is remembered first and then written to its label, if that label was found.
 */
#include "interface/statistics.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/text/rich_text_label.hpp"
#include "framework/zub.hpp"
#include "framework/zub_motion.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(statistics, "statistics") {}

namespace {
engine::RichTextLabel* labelof(engine::GameObject* o) {
    return o ? o->getComponent<engine::RichTextLabel>() : nullptr;
}
}  // namespace

void statistics::started() {
    // Start values meant to differ from the real ones, so the first loop fills the labels; a
    // multiplier of 1 differs from 0 and writes its empty text.
    scorenow = coinsnow = -999;
    multinow = 0;
    scoretext = labelof(getchild("score"));
    coinstext = labelof(getchild("coins"));
    multitext = labelof(getchild("multiplier"));
}

void statistics::loop() {
    if (g.got != coinsnow) {
        coinsnow = g.got;
        if (engine::RichTextLabel* l = coinstext.get())
            l->setText(std::string("<sprite=3>").append(std::to_string(g.got)));
    }
    if (g.score != scorenow) {
        scorenow = g.score;
        if (engine::RichTextLabel* l = scoretext.get()) l->setText(std::to_string(g.score));
    }
    if (g.multiplier != multinow) {
        multinow = g.multiplier;
        if (engine::RichTextLabel* l = multitext.get()) {
            l->setText(g.multiplier == 1 ? std::string()
                                         : std::string("x").append(std::to_string(g.multiplier)));
            // Runs for any change of the multiplier, a drop back to 1 included.
            zub::jiggle(&l->transform(), 1.6f, 1.f, 0.8f, 1, true, 0.f);
        }
    }
}
