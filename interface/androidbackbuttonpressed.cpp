/*
 * Turns a press of the back key into at most one step back. The update polls the key and hands
 * over to back(), which tests the candidates from the topmost down and returns at the first match,
 * so the order of the tests is the priority. Panels are looked up either by object name or, where
 * the name is not fixed, by the first active component of their type. The returned word names the
 * match, and an empty one means that nothing took the press.
 */
#include "interface/androidbackbuttonpressed.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/system.hpp"
#include "engine/input/input_system.hpp"
#include "framework/zub.hpp"
#include "framework/zub_scene.hpp"
#include "interface/UIconfirmation.hpp"
#include "interface/UIlanguage.hpp"
#include "interface/UIlanguageConfirm.hpp"
#include "interface/UIpopup.hpp"
#include "interface/UIsettings.hpp"
#include "interface/pausescreen.hpp"
#include "interface/popallbadges.hpp"
#include "interface/popcredits.hpp"
#include "interface/popexit.hpp"
#include "interface/popweblink.hpp"
#include "services/WebViewCanvas.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(androidbackbuttonpressed, "androidbackbuttonpressed") {
    t.field("back_to_scene", &androidbackbuttonpressed::back_to_scene);
    t.method("back", &androidbackbuttonpressed::back);
}

namespace {

// Null both when no object has that name and when the object lacks the component, so callers need
// a single test.
template <class T>
T* found(const char* name) {
    engine::GameObject* o = zub::find(name);
    return o ? o->getComponent<T>() : nullptr;
}

/// The first live, active component of that type among the scene's objects.
template <class T>
T* firstActive() {
    // With several active at once, the order of allObjects() decides which one is closed.
    engine::Engine* e = engine::Engine::current();
    if (!e) return nullptr;
    for (engine::GameObject* o : e->allObjects())
        if (o->isAlive() && o->activeInHierarchy())
            if (T* c = o->getComponent<T>()) return c;
    return nullptr;
}

/// The dialog's controller on its child "UIcontroller"; none (traced) without one.
bool closedialog(const char* name) {
    engine::GameObject* o = zub::find(name);
    if (!o) return false;
    engine::GameObject* c = zub::find(std::string(name) + "/UIcontroller");
    if (UIconfirmation* u = c ? c->getComponent<UIconfirmation>() : nullptr)
        u->close();
    else
        zub::trace(std::string(name) + " has no UIcontroller to close");
    // True even without a controller: the dialog is up, so it uses up the press and nothing
    // beneath it reacts.
    return true;
}

}  // namespace

void androidbackbuttonpressed::update() {
    auto* input = engine::findSystem<engine::InputSystem>();
    if (input && input->keyPressed(engine::Key::Escape)) back();
}

std::string androidbackbuttonpressed::back() {
    // Tested before everything else, so no other rule can act while the agreement is up.
    if (zub::find("agreement")) return "agreement";
    if (WebViewCanvas* web = WebViewCanvas::Instance())
        if (web->state() == WebViewCanvas::State::Open ||
            web->state() == WebViewCanvas::State::Opening) {
            web->CloseWebView();
            return "legal page";
        }
    if (closedialog("popquit(Clone)")) return "popquit";
    if (closedialog("popreset(Clone)")) return "popreset";
    if (auto* b = found<popallbadges>("popallbadges(Clone)")) {
        b->close();
        return "popallbadges";
    }
    if (auto* c = found<popcredits>("popcredits(Clone)")) {
        c->close();
        return "popcredits";
    }
    if (auto* p = firstActive<UIpopup>()) {
        p->close();
        return "popup";
    }
    if (auto* c = firstActive<UIlanguageConfirm>()) {
        c->close();
        return "language confirmation";
    }
    if (auto* m = firstActive<UIlanguage>()) {
        m->leave();
        return "language menu";
    }
    for (const char* name : {"popsettingsAndroid", "popsettings", "popsettingsWebGL"})
        if (auto* s = found<UIsettings>(name)) {
            s->close();
            return "settings";
        }
    // A moving panel is neither hidden nor shown: it takes the press without acting, which keeps
    // the press from reaching the exit panel below.
    if (auto* w = firstActive<popweblink>(); w && w->state != popweblink::hidden) {
        if (w->state == popweblink::shown) w->hide();
        return "more games";
    }
    if (auto* x = found<popexit>("popexit")) {
        // Both tests run in the same press. A show that leaves the state at comingIn, as
        // dropPanel::dropIn does, is not undone by the second test.
        if (x->state == popexit::hidden) x->show();
        if (x->state == popexit::shown) x->hide();
        return "popexit";
    }
    const std::string scene = zub::scenename();
    if (scene == "start") {
        engine::GameObject* screen = zub::find("pausescreen(Clone)");
        if (g.paused == 0) {
            // A screen still leaving (its resume wait) is not joined by a second one.
            if (!screen) zub::make("pausescreen", 0, 0, g.stats.get(), "all", 0);
        } else if (screen && !zub::find("instructions(Clone)")) {
            if (auto* p = screen->getComponent<pausescreen>()) p->resume();
        }
        // Returned even when nothing changed, so a press during the run never falls through to
        // back_to_scene.
        return "run";
    }
    // An empty target turns this rule off, and the comparison keeps the current scene from being
    // loaded again: in "titlescreen" with the default target, the press ends at the empty result.
    if (!back_to_scene.empty() && back_to_scene != scene) {
        zub::trace("back to scene : " + back_to_scene);
        zub::loadscene(back_to_scene);
        return "scene";
    }
    return "";
}
