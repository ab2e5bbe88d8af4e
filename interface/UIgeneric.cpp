/*
 * Prepares a menu scene according to its scene name and turns button presses into scene changes or
 * panels. awaken fills the story lists, and started lifts the pause, fades in and does the title
 * screen's extra work. Scene buttons go through change, which records the target in leaving_ and
 * so blocks later ones. settings and moregames open something on top and do not look at leaving_.
 */
#include "interface/UIgeneric.hpp"

#include "engine/core/game_object.hpp"
#include "engine/store/preferences.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_animation.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_music.hpp"
#include "framework/zub_scene.hpp"
#include "framework/zub_screen.hpp"
#include "framework/zub_sound.hpp"
#include "interface/popweblink.hpp"
#include "state/g.hpp"
#include "state/rules/commonclass.hpp"
#include "state/story_lists.hpp"

ENGINE_DEFINE_TYPE(UIgeneric, "UIgeneric") {
    t.field("scene", &UIgeneric::scene);
    t.field("popsettings", &UIgeneric::popsettings);
    t.field("interstitialAd", &UIgeneric::interstitialAd);
    t.field("popweblink", &UIgeneric::weblink);
    t.field("uda", &UIgeneric::uda);
    t.field("QLBannerAppear", &UIgeneric::QLBannerAppear);
    t.field("QLBannerGoAway", &UIgeneric::QLBannerGoAway);
    t.method("story", &UIgeneric::story);
    t.method("shop", &UIgeneric::shop);
    t.method("play", &UIgeneric::play);
    t.method("title", &UIgeneric::title);
    t.method("instructions", &UIgeneric::instructions);
    t.method("gotoinstructions", &UIgeneric::gotoinstructions);
    t.method("bigplaybutton", &UIgeneric::bigplaybutton);
    t.method("settings", &UIgeneric::settings);
    t.method("moregames", &UIgeneric::moregames);
}

void UIgeneric::awaken() {
    zub::cekscreenextents();
    // The story lists are copied into g only for this scene; other menus leave what is there.
    if (scene == "storyscreen") {
        g.storyhouses = storyLists::storyhouses();
        g.storypeopletypefirst = storyLists::storypeopletypefirst();
        g.storypeopletype = storyLists::storypeopletype();
    }
}

void UIgeneric::started() {
    // The quit dialog loads the title screen with the run still paused, so the pause has to be
    // lifted here.
    zub::pausegame(false);
    zub::fadescreen(0.02f, "#FFFFFF");
    if (scene.empty()) zub::trace("Scene name is blank. Did you forget to enter it in the editor?");
    if (scene == "titlescreen") {
        zub::playbackgroundmusic("zloop", 1.f, false, 0.f, true, 0.3f);
        engine::preferences().setString("PreviousSceneName", "titlescreen");
        // The flag lives in g, not in this screen, so coming back to the title does not activate
        // the object again while the flag is set.
        if (!g.udainterstitialAd) {
            if (engine::GameObject* o = interstitialAd.get()) o->setActive(true);
            g.udainterstitialAd = true;
        }
    }
}

void UIgeneric::change(const std::string& to) {
    // A non-empty leaving_ is the lock. Nothing here empties it, so the first target stands for
    // the life of this controller.
    if (!leaving_.empty()) return;
    leaving_ = to;
    commonclass::loadscene(to);
    zub::disableallbuttons(1);
}

// Does nothing when no tween is set, so menus without a banner can call it freely.
void UIgeneric::bannerleaving() {
    if (engine::TweenAnimation* t = QLBannerGoAway.get()) {
        t->setEase(engine::Ease::OutBounce);
        t->playForward();
    }
}

void UIgeneric::story() {
    // change() has the same test, but without this one a late press would still play the sound and
    // move the banner.
    if (!leaving_.empty()) return;
    zub::playbuttonsfx();
    change("storyscreen");
    bannerleaving();
}

void UIgeneric::shop() {
    if (!leaving_.empty()) return;
    zub::playbuttonsfx();
    change("shop");
    bannerleaving();
}

void UIgeneric::play() {
    if (!leaving_.empty()) return;
    zub::playbuttonsfx();
    change("start");
}

void UIgeneric::title() {
    if (!leaving_.empty()) return;
    zub::playbuttonsfx();
    change("titlescreen");
}

void UIgeneric::instructions() {
    // uda is a second lock, shared with gotoinstructions. It is also a data field, so a scene that
    // sets it to true turns both methods off.
    if (uda || !leaving_.empty()) return;
    uda = true;
    zub::playbuttonsfx();
    change("insscreen");
}

// The same change as instructions(), without the button sound.
void UIgeneric::gotoinstructions() {
    if (uda || !leaving_.empty()) return;
    uda = true;
    change("insscreen");
}

void UIgeneric::bigplaybutton() {
    // Tested before the flag below, so a press that comes too late does not use up the first visit
    // to the story.
    if (!leaving_.empty()) return;
    // While the flag in g is unset the press leads to the story screen and sets it; a press that
    // finds it set goes to "start".
    if (!g.udainstructions) {
        g.udainstructions = true;
        story();
    } else {
        play();
    }
}

void UIgeneric::settings() {
    zub::playbuttonsfx();
    if (engine::GameObject* o = popsettings.get()) o->setActive(true);
    bannerleaving();
    // The delay is dropped only when both banner tweens are set; with either one missing nothing
    // is changed.
    if (QLBannerGoAway.get())
        if (engine::TweenAnimation* t = QLBannerAppear.get()) t->setDelay(0.f);
}

void UIgeneric::moregames() {
    zub::playbuttonsfx();
    // Without a panel the press only makes its sound.
    if (popweblink* p = weblink.get()) p->show();
}
