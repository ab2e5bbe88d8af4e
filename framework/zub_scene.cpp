/*
 * Changes scenes and runs the full-screen fades. loadscene either goes straight to the scene
 * manager or leaves the target in g.scene2load and creates a fadeloader object to carry the
 * change. fadescreen builds a fresh overlay with its colour and sound, while fadecover drives an
 * object already in the scene.
 */
#include "framework/zub_scene.hpp"

#include <cctype>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "framework/CameraAnchor.hpp"
#include "framework/SafeAreaSimulatorCanvas.hpp"
#include "framework/SceneLoad.hpp"
#include "framework/fadecover.hpp"
#include "framework/fadeloader.hpp"
#include "framework/fadescreen.hpp"
#include "framework/music.hpp"
#include "framework/splashscreen.hpp"
#include "framework/zub.hpp"
#include "framework/zub_sound.hpp"
#include "framework/zubsound.hpp"
#include "state/g.hpp"

namespace {

// Gives null when no engine is current, which loadDirect turns into a logged error.
engine::SceneManager* sceneManager() {
    engine::Engine* e = engine::Engine::current();
    return e ? e->system<engine::SceneManager>() : nullptr;
}

void loadDirect(const std::string& name) {
    if (engine::SceneManager* s = sceneManager())
        s->loadScene(name);
    else
        engine::logError("zub.loadscene: no scene manager, cannot load '" + name + "'");
}

// Gives 0 to 15, or -1 for a character that is no hex digit. The cast to unsigned char is needed
// because std::tolower is undefined for negative values.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// "#RRGGBB" or "#RRGGBBAA"; anything else is traced and gives opaque white.
engine::Color hexColor(const std::string& text) {
    // Alpha starts at 1, so the six-digit form stays opaque.
    float c[4] = {1, 1, 1, 1};
    const size_t n = text.size();
    bool ok = (n == 7 || n == 9) && text[0] == '#';
    // Each pass reads two digits: for "#FF8000", i = 1, 3, 5 fills c[0] to c[2] with 1, 128/255
    // (about 0.5) and 0.
    for (size_t i = 1; ok && i + 1 < n; i += 2) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            ok = false;
        else
            c[(i - 1) / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    if (!ok) {
        zub::trace("zub.fadescreen: bad colour '" + text + "', using white");
        // A new white is returned because c may already hold channels read before the bad digit.
        return engine::Color(1, 1, 1, 1);
    }
    return engine::Color(c[0], c[1], c[2], c[3]);
}

}  // namespace

void zub::loadscene(const std::string& name) {
    engine::GameObject* cam = find(engine::ToolkitCamera::kDefaultObjectName);
    if (!g.usepreloader || !cam) {
        loadDirect(name);
        return;
    }
    // This test must precede the write to g.scene2load, or a dropped request would redirect the
    // loader that is already running.
    if (g.loadingscene && fadeloader::busy()) return;
    // The target is set before the loader exists, so it is in place whenever the loader reads it.
    g.scene2load = name;
    engine::GameObject* o = make("fadeloader", 0, 0, nullptr, "all", 0);
    fadeloader* f = o ? o->getComponent<fadeloader>() : nullptr;
    if (!f) {
        // Without the loader the request would be lost: change scene without the fade.
        trace("zub.loadscene: no fading loader, loading " + name + " directly");
        kill(o);
        loadDirect(name);
        return;
    }
    f->takeGuard();
}

// Gives an empty string when no engine is current.
std::string zub::scenename() {
    engine::Engine* e = engine::Engine::current();
    return e ? e->activeSceneName() : std::string();
}

std::string zub::currentscene() {
    return scenename();
}

fadescreen* zub::fadescreen(float fadespeed, const std::string& fadecolor) {
    engine::GameObject* parent = find(engine::ToolkitCamera::kInterfaceObjectName);
    if (!parent) parent = find(engine::ToolkitCamera::kDefaultObjectName);
    // The old overlay is looked up before the new one is made, so the search cannot hit the new
    // object.
    if (engine::GameObject* old = find("fadescreen(Clone)")) kill(old, 0.f);
    engine::GameObject* o = make("fadescreen", 0, 0, tr(parent), "all", 0);
    ::fadescreen* fs = o ? o->getComponent<::fadescreen>() : nullptr;
    // This also covers a template that was made but lacks the component; the useless object is
    // removed.
    if (!fs) {
        kill(o);
        return nullptr;
    }
    fs->fadespeed = fadespeed;
    fs->fadecolor = hexColor(fadecolor);
    // The engine frees assets with their last owner: there is no separate unload step here.
    loadSoundOnDemand("zfadescreen");
    // playsound does not load files itself, so the clip has to be registered by the call above
    // first.
    playsound("zfadescreen", 1.f, 0.f);
    return fs;
}

// Inside this function the plain name means the function, so the component class is written with a
// leading "::".
void zub::fadecover(bool fadeout) {
    engine::GameObject* o = find("fadecover");
    ::fadecover* c = o ? o->getComponent<::fadecover>() : nullptr;
    if (!c) return;
    if (fadeout)
        c->fadeout();
    else
        c->fadein();
}

// Naming each staticType here registers the types explicitly; a new flow component needs its own
// line.
void registerFlowTypes() {
    zubsound::staticType();
    zubdelayedsound::staticType();
    zubtrigger::staticType();
    music::staticType();
    fadeloader::staticType();
    fadescreen::staticType();
    fadecover::staticType();
    splashscreen::staticType();
    SceneLoad::staticType();
    CameraAnchor::staticType();
    SafeAreaSimulatorCanvas::staticType();
}
