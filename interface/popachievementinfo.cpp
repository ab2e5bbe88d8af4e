/*
 * Drops a text panel into view and slides it out again, with one flag deciding which of the two
 * calls is accepted. show() takes the other buttons away at level 5 and close() gives back that
 * same level, so the two must stay paired.
 */
#include "interface/popachievementinfo.hpp"

#include "engine/core/game_object.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_sound.hpp"
#include "interface/achievementtext.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(popachievementinfo, "popachievementinfo") {
    t.field("button1", &popachievementinfo::button1);
    t.field("txt", &popachievementinfo::txt);
    t.field("showing", &popachievementinfo::showing);
    t.field("ypos", &popachievementinfo::ypos);
    t.method("show", &popachievementinfo::show);
    t.method("close", &popachievementinfo::close);
}

void popachievementinfo::show(int idx) {
    if (showing) return;
    if (!achievementindexok(idx, "popachievementinfo")) return;
    showing = true;
    if (engine::RichTextLabel* l = txt.get()) l->setText(achievementtext(idx, "0.2"));
    // Each drop starts from the hidden place, with the default ypos at -5.88, wherever an earlier
    // slide had got to.
    zub::y(tr, ypos - 5.f);
    // A closing slide may still be running and would pull against the new one.
    engine::tween::killTweensOf(*go);
    engine::tween::localMoveAxisTo(*tr, engine::Axis::Y, ypos, 0.8f)
        .setEase(engine::Ease::OutBounce);
    // Everything goes off first, then the close button comes back on; the other order would switch
    // it off too.
    zub::disableallbuttons(5);
    zub::enablebutton(button1.get());
    zub::playsound("zpop3", 1, 0);
}

void popachievementinfo::close() {
    if (!showing) return;
    showing = false;
    // -1 means that no badge is selected, as popallbadges sets it at its start.
    g.selecteditem = -1;
    engine::tween::killTweensOf(*go);
    engine::tween::localMoveAxisTo(*tr, engine::Axis::Y, ypos - 5.f, 0.4f)
        .setEase(engine::Ease::InQuart);
    zub::enableallbuttons(5);
    zub::playbuttonsfx();
}
