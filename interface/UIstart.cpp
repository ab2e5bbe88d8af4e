/*
 * Handles the presses on the title overlay, with each handler bound by name in the type table.
 * Play and shop share one exit step that holds the buttons and clears the title pieces; sound,
 * home and the cheat work through the global state g.
 */
#include "interface/UIstart.hpp"

#include "engine/core/game_object.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_scene.hpp"
#include "framework/zub_sound.hpp"
#include "state/g.hpp"
#include "state/rules/commonclass.hpp"

ENGINE_DEFINE_TYPE(UIstart, "UIstart") {
    t.field("popshop", &UIstart::popshop);
    t.field("popstats", &UIstart::popstats);
    t.method("play", &UIstart::play);
    t.method("shop", &UIstart::shop);
    t.method("sound", &UIstart::sound);
    t.method("moregames", &UIstart::moregames);
    t.method("leaderboard", &UIstart::leaderboard);
    t.method("home", &UIstart::home);
    t.method("cheat", &UIstart::cheat);
}

void UIstart::titlepiecesleaving() {
    zub::disableallbuttons(1);
    static const char* kPieces[] = {"titletext1", "titletext2",  "buttonstart", "buttonsound",
                                    "buttonleaderboard", "buttonmore", "buttonshop"};
    float delay = 0.f;
    // The delay grows with the place in the list: titletext1 goes at 0 s, titletext2 at 0.06 s and
    // buttonshop, the seventh, at 0.36 s.
    for (const char* name : kPieces) {
        commonclass::removeobject(name, delay);
        delay += 0.06f;
    }
}

void UIstart::play() {
    zub::playbuttonsfx();
    titlepiecesleaving();
    if (engine::GameObject* s = zub::find("start")) s->sendMessage("begin");
}

void UIstart::shop() {
    titlepiecesleaving();
    // Each reference is tested on its own, so a scene that sets only one of the two still opens
    // that one.
    if (engine::GameObject* o = popshop.get()) o->setActive(true);
    if (engine::GameObject* o = popstats.get()) o->setActive(true);
    zub::playbuttonsfx();
}

void UIstart::sound() {
    zub::mute(!g.mute);
    zub::playbuttonsfx();
    zub::showsoundbutton();
}

void UIstart::moregames() {
    zub::playbuttonsfx();
}

void UIstart::leaderboard() {
    zub::playbuttonsfx();
}

void UIstart::home() {
    zub::disableallbuttons(1);
    zub::playbuttonsfx();
    g.skipTitle = false;
    zub::loadscene("start");
}

void UIstart::cheat() {
    if (!g.usecheats) return;
    g.coins = kCheatCoins;
    zub::playsound("zbuy");
}
