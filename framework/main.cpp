#include "framework/main.hpp"

#include <cmath>
#include <optional>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/screen.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/scene/json_util.hpp"
#include "engine/scene/resources.hpp"
#include "engine/toolkit/clip_library.hpp"
#include "engine/toolkit/sprite_collection.hpp"
#include "engine/tween/tween_animation.hpp"
#include "framework/LoadBar.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_random.hpp"
#include "framework/zub_scene.hpp"
#include "framework/zub_screen.hpp"
#include "framework/zubanimation.hpp"
#include "framework/zubcall.hpp"
#include "state/commonclass.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(main, "main") {
    t.field("SceneToLoad", &main::SceneToLoad)
        .field("LoadOtherScene", &main::LoadOtherScene)
        .field("UsePreloader", &main::UsePreloader)
        .field("UseCheats", &main::UseCheats)
        .field("Orientation", &main::Orientation)
        .field("runAsWEBGL", &main::runAsWEBGL)
        .field("Mute", &main::Mute)
        .field("skipTitle", &main::skipTitle)
        .field("loadBar", &main::loadBar)
        .field("LoadingBarGone", &main::LoadingBarGone);
}

namespace {

std::string cutTail(std::string s) {
    if (s.size() >= 2) s.resize(s.size() - 2);
    return s;
}

template <class List>
std::string joined(const std::string& head, const List& names) {
    std::string s = head;
    for (const auto& n : names)
        s += n + ", ";
    return cutTail(s) + " -> Total: " + std::to_string(names.size());
}

// The real element count of the content, written by the content build.
std::optional<int> shippedElementCount() {
    auto text = engine::Resources::loadText("settings/preload", {".json"});
    if (!text) return std::nullopt;
    auto j = engine::parseJsonText(*text, "settings/preload.json");
    if (!j || !j->is_object() || !j->contains("usualElementCount") ||
        !(*j)["usualElementCount"].is_number_integer())
        return std::nullopt;
    int n = (*j)["usualElementCount"].get<int>();
    return n > 0 ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

bool main::isTablet(float screenHeightPx, float dpi) {
    return dpi > 0.f && screenHeightPx / dpi > 6.0f;
}

std::string main::chooseFirstScene() const {
    static const char* const names[] = {"start",     "titlescreen", "agreement",
                                        "endscreen", "shop",        "language"};
    std::string s = SceneToLoad >= 0 && SceneToLoad <= 5 ? names[SceneToLoad] : "start";
    if (!LoadOtherScene.empty()) s = LoadOtherScene;
    return s;
}

void main::awake() {
    zub::clearconsole();
    g.isphone = true;
    zub::multitouch(false);
    g.WebGL = runAsWEBGL;
    if (isTablet(static_cast<float>(engine::Screen::height()), engine::Screen::dpi()))
        g.isphone = false;
    g.usepreloader = UsePreloader;
    g.usecheats = UseCheats;
    g.mute = Mute;
    g.landscapemode = Orientation == Landscape;
    g.screenwid = g.landscapemode ? 5.68f : 3.2f;
    g.screenhei = g.landscapemode ? 3.2f : 5.68f;
    g.hscreenwid = g.screenwid / 2;
    g.hscreenhei = g.screenhei / 2;
    // The engine's tick is fixed at 60 per second (g.targetFPS), with no vertical sync of its own.
    zub::setplatform(0);
    zub::cekscreenextents();
    engine::startRoutine(*this, init());
}

void main::UpdateLoadingBar(int cur, int max) {
    if (LoadBar* bar = loadBar.get())
        bar->SetFillValue(max > 0 ? static_cast<float>(cur) / static_cast<float>(max) : 1.f);
}

void main::countElement() {
    elements += 1;
    UpdateLoadingBar(elements, usualElementCount);
}

bool main::sliceSpent() {
    auto now = std::chrono::steady_clock::now();
    double ms = std::chrono::duration<double, std::milli>(now - sliceStart_).count();
    return ms >= frametime_ms;
}

engine::Routine main::init() {
    co_await engine::nextFrame();
    co_await engine::nextFrame();
    auto slice = [this] { return sliceSpent(); };
    auto fresh = [this] { sliceStart_ = std::chrono::steady_clock::now(); };

    // Atlases.
    zubgrid::getready();
    zub::clearprefabs();
    zub::cekscreenextents();
    usualElementCount = shippedElementCount().value_or(2231);
    fresh();
    g.allatlas.clear();
    engine::SpriteCollection::clearRegistry();
    for (const std::string& key : engine::Resources::listFolder("atlas", {".json"})) {
        if (auto atlas = engine::SpriteCollection::load(key)) {
            g.allatlas[atlas->name()] = atlas;
            countElement();
        }
        if (slice()) {
            co_await engine::nextFrame();
            fresh();
        }
    }

    // Pictures.
    g.zubpic.clear();
    all = "- Pic: ";
    for (auto& [atlasName, atlas] : g.allatlas) {
        if (atlasName.find('@') != std::string::npos) continue;
        for (const engine::SpriteDefinition& def : atlas->definitions()) {
            if (def.name.empty()) continue;
            if (g.zubpic.count(def.name))
                zub::trace("Error! Duplicate found in " + atlasName + ": " + def.name);
            else
                g.zubpic[def.name] = atlasName;
            all += def.name + ", ";
            countElement();
            if (slice()) {
                co_await engine::nextFrame();
                fresh();
            }
        }
    }
    all = cutTail(all);
    engine::logInfo(all + " -> Total: " + std::to_string(g.zubpic.size()));
    engine::logInfo(joined("- Sfx: ", g.sfxnames));
    engine::logInfo(joined("- Zubani: ", g.zubaninames));
    countElement();
    co_await engine::nextFrame();
    fresh();

    // Clip libraries, then their clips.
    g.zubclips.clear();
    engine::ClipLibrary::clearRegistry();
    std::vector<std::shared_ptr<engine::ClipLibrary>> animationfiles;
    for (const std::string& key : engine::Resources::listFolder("animations", {".json"})) {
        if (auto lib = engine::ClipLibrary::load(key)) {
            animationfiles.push_back(lib);
            countElement();
        }
        if (slice()) {
            co_await engine::nextFrame();
            fresh();
        }
    }
    all = "- Clip: ";
    for (auto& lib : animationfiles) {
        for (const auto& clip : lib->clips()) {
            if (clip.name.empty()) continue;
            g.zubclips[clip.name] = lib;
            all += clip.name + ", ";
            countElement();
            if (slice()) {
                co_await engine::nextFrame();
                fresh();
            }
        }
    }
    engine::logInfo(cutTail(all) + " -> Total: " + std::to_string(g.zubclips.size()));
    co_await engine::nextFrame();
    fresh();

    // Part animations.
    g.zubani.clear();
    zub::clearsortingorders();
    all = "- Ani: ";
    for (const std::string& name : g.zubaninames) {
        zub::parseXMLzubanimation(name);
        all += name + ", ";
        countElement();
        if (slice()) {
            co_await engine::nextFrame();
            fresh();
        }
    }
    engine::logInfo(cutTail(all) + " -> Total: " + std::to_string(g.zubani.size()));
    zub::initzubanidepth();
    co_await engine::nextFrame();
    fresh();

    // Sounds.
    g.zubsfx.clear();
    zub::make("sfx", 0, 0, nullptr, "all", 0);
    for (const std::string& name : g.sfxnames) {
        auto clip = engine::AudioClip::load("audio/" + name);
        if (!clip || !clip->ok()) {
            zub::trace("WARNING! Failed to load sound " + name + " from Resources/audio!");
        } else {
            g.zubsfx[name] = clip;
            countElement();
        }
        if (slice()) {
            co_await engine::nextFrame();
            fresh();
        }
    }

    engine::logInfo("ELEMENTS: " + std::to_string(elements));
    if (engine::TweenAnimation* gone = LoadingBarGone.get()) gone->play();
    zub::resetrandom(std::nullopt);
    commonclass::loadhighscore();

    firstscene = chooseFirstScene();
    if (skipTitle) g.skipTitle = true;
    zub::loadscene(firstscene);
}
