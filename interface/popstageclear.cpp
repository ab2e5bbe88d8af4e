/*
 * Shows g.spaceclearbonus and plays its effects on two separate clocks. loop counts `d` down by
 * one a call to time the fanfare and the coin rain, and checks whether the banner should go.
 * coinsounds runs beside it on timed waits and has no end condition of its own.
 */
#include "interface/popstageclear.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/text/rich_text_label.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "framework/zub_sound.hpp"
#include "interface/popups.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"

ENGINE_DEFINE_TYPE(popstageclear, "popstageclear") {
    t.field("txt", &popstageclear::txt);
    t.method("zpopup1", &popstageclear::zpopup1);
}

void popstageclear::awaken() {
    popups::noted("popstageclear", go);
}

void popstageclear::started() {
    popups::directlabels(go);
    // Counting from 50, the 20th call of loop reaches 30 and the 50th reaches 0. After that `d`
    // goes on below zero, so each effect fires once.
    d = 50;
    if (!txt)
        if (engine::GameObject* text = getchild("text"))
            txt = text->getComponent<engine::RichTextLabel>();
    if (engine::RichTextLabel* label = txt.get()) {
        // Appended, not "literal" + string: GCC's -Wrestrict misreads the inlined insert.
        std::string text = " ";
        text += std::to_string(g.spaceclearbonus);
        text += "<size=0.17><sprite=3>";
        label->setText(text);
    }
    engine::startRoutine(*this, coinsounds());
}

void popstageclear::loop() {
    d -= 1;
    if (d == 30) zub::playsound("zfanfare", 1, 0);
    if (d == 0) zub::make("coinrain", 0, 0, tr, "all", 0);
    // Tested on each call, not just after the countdown, so the banner can go before the rain is
    // due.
    if (g.bgnow <= kBgEarthMax) die();
}

void popstageclear::zpopup1() {
    zub::playsound("zpopup1", 1, 0);
}

engine::Routine popstageclear::coinsounds() {
    co_await engine::waitSeconds(0.5);
    for (;;) {
        // The random part on top of the fixed 0.05 s keeps the coin sounds from falling on an even
        // beat.
        co_await engine::waitSeconds(0.05 + zub::randomf(0.15f));
        zub::playsound("z8bitcoin", 1, 0);
    }
}
