/*
 * Shows two amounts, skor and tips, in a pop that springs down to normal size and counts its own
 * frames until removal.
 */
#include "interface/popearning.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "interface/popups.hpp"

ENGINE_DEFINE_TYPE(popearning, "popearning") {
    t.field("skor", &popearning::skor);
    t.field("tips", &popearning::tips);
    t.field("tmp1", &popearning::tmp1);
    t.field("tmp2", &popearning::tmp2);
}

void popearning::awaken() {
    popups::noted("popearning", go);
}

void popearning::started() {
    if (engine::RichTextLabel* l = tmp1.get()) l->setText(std::to_string(skor));
    if (engine::RichTextLabel* l = tmp2.get()) l->setText(std::to_string(tips));
    if (engine::GameObject* flash = getchild("fxflash")) flash->setActive(true);
    d = 0;
    // Starts at 2.5 times the size, so the elastic tween shrinks it to 1 and wobbles around that.
    setscale(2.5f, 2.5f);
    engine::tween::scaleTo(*tr, 1.f, 1.f).setEase(engine::Ease::OutElastic);
}

void popearning::loop() {
    // Counting from the 0 set in started(), the 38th call removes the pop.
    if (++d == 38) die();
}
