#include "interface/pausescreen.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/ui_item.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/tween/tween_animation.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_sound.hpp"
#include "state/g.hpp"
#include "state/rules/commonclass.hpp"

ENGINE_DEFINE_TYPE(pausescreen, "pausescreen") {
    t.field("buttonsound", &pausescreen::buttonsound);
    t.field("buttonresume", &pausescreen::buttonresume);
    t.field("buttonquit", &pausescreen::buttonquit);
    t.field("buttonhelp", &pausescreen::buttonhelp);
    t.field("bg", &pausescreen::bg);
    t.method("sound", &pausescreen::sound);
    t.method("resume", &pausescreen::resume);
    t.method("quit", &pausescreen::quit);
    t.method("help", &pausescreen::help);
}

namespace {

// Another live screen that is not handing over to a successor.
bool anotherScreen(const pausescreen* self) {
    engine::Engine* e = engine::Engine::current();
    if (!e) return false;
    for (engine::GameObject* o : e->allObjects()) {
        if (!o->isAlive() || o == &self->gameObject()) continue;
        for (pausescreen* p : o->getComponents<pausescreen>())
            if (!p->handingOver()) return true;
    }
    return false;
}

engine::Connection listen(engine::Ref<engine::UiItem>& button, pausescreen* self,
                          void (pausescreen::*action)()) {
    engine::UiItem* item = button.get();
    if (!item) return {};
    return item->clicked.connect([self, action](engine::UiItem&) { (self->*action)(); });
}

}  // namespace

void pausescreen::awaken() {
    // The button and an app pause (or the back key) in one frame: the first screen stands.
    if (anotherScreen(this)) {
        zub::trace("pausescreen: one is already open");
        die();
    }
}

void pausescreen::started() {
    resuming = false;
    recreate = false;
    zub::pausegame(true);
    zub::disableallbuttons(1);
    zub::enablebuttonsinchildren(go);
    zub::showsoundbutton();
}

void pausescreen::onEnable() {
    // The listeners die with the screen; a click can only reach a live one.
    soundclick_ = listen(buttonsound, this, &pausescreen::sound);
    resumeclick_ = listen(buttonresume, this, &pausescreen::resume);
    quitclick_ = listen(buttonquit, this, &pausescreen::quit);
    helpclick_ = listen(buttonhelp, this, &pausescreen::help);
}

void pausescreen::onDisable() {
    soundclick_.disconnect();
    resumeclick_.disconnect();
    quitclick_.disconnect();
    helpclick_.disconnect();
}

void pausescreen::onApplicationPause(bool) {
    if (resuming) recreate = true;
}

void pausescreen::sound() {
    // Muting first: turning the sound off makes no click.
    zub::mute(!g.mute);
    zub::playbuttonsfx();
    zub::showsoundbutton();
}

void pausescreen::resume() {
    // A second press, or the back key during the exit, starts nothing more.
    if (resuming) return;
    zub::playbuttonsfx();
    engine::startRoutine(*this, resumeRoutine());
}

void pausescreen::quit() {
    if (resuming || zub::find("popquit(Clone)")) return;
    zub::playsound("zpopup1");
    zub::make("popquit", 0, 0, nullptr, "all", 0);
}

void pausescreen::help() {
    if (resuming || zub::find("instructions(Clone)")) return;
    zub::playsound("zpopup1");
    zub::make("instructions", 0, 0, nullptr, "all", 0);
}

engine::Routine pausescreen::resumeRoutine() {
    resuming = true;
    if (engine::TweenAnimation* t = bg.get()) t->playBackwards();
    zub::disablebuttonsinchildren(go);
    // The screen's own children, one after another: a scene-wide find could take another's.
    static const char* const kLeaving[] = {"titlepause", "buttonresume", "buttonsound",
                                           "buttonquit", "buttonhelp"};
    float delay = 0.f;
    for (const char* name : kLeaving) {
        commonclass::removeobject(getchild(name), delay);
        delay += 0.15f;
    }
    // Frames, not seconds: the time scale is 0 all along.
    co_await engine::waitFrames(kResumeFrames);
    zub::pausegame(false);
    zub::enableallbuttons(1);
    if (recreate) {
        handingOver_ = true;
        zub::make("pausescreen", 0, 0, g.stats.get(), "all", 0);
        handingOver_ = false;
        // Paused again now, not at the new screen's first frame: no frame of the run slips by.
        zub::pausegame(true);
    }
    die();
}
