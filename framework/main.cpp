/*
 * Boots the game: awake() copies the component's settings into the global state g, the content is
 * preloaded in stages, and the first scene is loaded. stages() describes the work as begin, items
 * and end steps, and two runners go through it: init() spreads the items over frames within a
 * budget, while preloadNow() runs everything inside awake() and loads no scene. Both end in
 * finishPreload(), which emits the boot signal. The order of the stages matters, because pictures
 * are listed from the loaded atlases and clips from the loaded libraries.
 */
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
#include "engine/scene/template.hpp"
#include "engine/text/rich_text_label.hpp"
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

// Drops the ", " left after the last name of a list. With no names it takes the ": " of the
// heading instead, so an empty "- Sfx: " is logged as "- Sfx -> Total: 0".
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
    // Unreadable JSON, a missing key and a non-integer value are treated like a missing file: no
    // count, and the caller falls back to its own number.
    if (!j || !j->is_object() || !j->contains("usualElementCount") ||
        !(*j)["usualElementCount"].is_number_integer())
        return std::nullopt;
    int n = (*j)["usualElementCount"].get<int>();
    return n > 0 ? std::optional<int>(n) : std::nullopt;
}

bool& synchronousBoot() {
    // A function-local static is created on first use, so the flag can be set before any main
    // component exists.
    static bool on = false;
    return on;
}

engine::Signal<>& bootComplete() {
    static engine::Signal<> signal;
    return signal;
}

// Work units of one headless preload frame: a few atlases, or a few hundred small elements.
constexpr int kHeadlessSliceWork = 120;

}  // namespace

void main::setSynchronousBoot(bool on) {
    synchronousBoot() = on;
}

engine::Connection main::onBootComplete(std::function<void()> fn) {
    return bootComplete().connect(std::move(fn));
}

bool main::isTablet(float screenHeightPx, float dpi) {
    return dpi > 0.f && screenHeightPx / dpi > 6.0f;
}

std::string main::chooseFirstScene() const {
    static const char* const names[] = {"start",     "titlescreen", "agreement",
                                        "endscreen", "shop",        "language"};
    // An index outside 0 to 5 falls back to "start", and a non-empty LoadOtherScene overrides the
    // index: 1 gives "titlescreen" unless another scene is named.
    std::string s = SceneToLoad >= 0 && SceneToLoad <= 5 ? names[SceneToLoad] : "start";
    if (!LoadOtherScene.empty()) s = LoadOtherScene;
    return s;
}

void main::awake() {
    zub::clearconsole();
    // Phone is the default; the tablet test below can only clear it.
    g.isphone = true;
    zub::multitouch(false);
    g.WebGL = runAsWEBGL;
    if (isTablet(static_cast<float>(engine::Screen::height()), engine::Screen::dpi()))
        g.isphone = false;
    g.usepreloader = UsePreloader;
    g.usecheats = UseCheats;
    g.mute = Mute;
    g.landscapemode = Orientation == Landscape;
    // Landscape gives 5.68 by 3.2 with halves 2.84 and 1.6; any other orientation swaps the two
    // sides.
    g.screenwid = g.landscapemode ? 5.68f : 3.2f;
    g.screenhei = g.landscapemode ? 3.2f : 5.68f;
    g.hscreenwid = g.screenwid / 2;
    g.hscreenhei = g.screenhei / 2;
    // The engine's tick is fixed at 60 per second (g.targetFPS), with no vertical sync of its own.
    zub::setplatform(0);
    zub::cekscreenextents();
    // In synchronous mode the boot signal fires before awake() returns, so listeners must be
    // connected before the component wakes.
    if (synchronousBoot())
        preloadNow();
    else
        engine::startRoutine(*this, init());
}

void main::UpdateLoadingBar(int cur, int max) {
    if (LoadBar* bar = loadBar.get())
        bar->SetFillValue(max > 0 ? static_cast<float>(cur) / static_cast<float>(max) : 1.f);
}

// Called by items that succeeded. Failed loads and the templates do not count, so the bar can stop
// short of the total.
void main::countElement() {
    elements += 1;
    UpdateLoadingBar(elements, usualElementCount);
}

// Tells init() to wait for the next frame before running `item`. Headless runs compare work units
// instead of time, so their slices do not depend on the machine's speed.
bool main::sliceFull(const PreloadItem& item) const {
    if (sliceItems_ == 0) return false;  // every frame does at least one element
    engine::Engine* e = engine::Engine::current();
    // With atlases at cost 30, the fourth brings the sum to exactly 120 and still runs; the fifth
    // would make 150 and waits.
    if (!e || e->config().headless) return sliceWork_ + item.cost > kHeadlessSliceWork;
    // The frame's work before the slice counts too: the budget is the frame's.
    const auto tick = e->tickStarted();
    // Counts from the earlier of tick start and slice start. A zero tick time means no tick has
    // been recorded, so the slice start is used.
    const auto from =
        tick.time_since_epoch().count() != 0 && tick < sliceStart_ ? tick : sliceStart_;
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - from).count();
    // The next item is assumed to take as long as the last one. With a budget of 10 ms, 7 ms spent
    // and a last item of 3 ms, the slice is full.
    return ms + lastItemMs_ >= frametime_ms;
}

// lastItemMs_ is kept on purpose of the estimate: it carries over into the next slice until
// another item has been timed.
void main::sliceRestart() {
    sliceStart_ = std::chrono::steady_clock::now();
    sliceWork_ = 0;
    sliceItems_ = 0;
}

void main::itemDone(const PreloadItem& item, std::chrono::steady_clock::time_point began) {
    lastItemMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    sliceWork_ += item.cost;
    sliceItems_ += 1;
}

// Builds the stage list without doing any of the work. Each items step must be called after its
// own begin and after the earlier stages have finished, since it reads what they loaded. Most of
// the closures capture `this`, so the component has to outlive the list.
std::vector<main::PreloadStage> main::stages() {
    std::vector<PreloadStage> list;
    // Atlases.
    list.push_back(
        {[this] {
             zubgrid::getready();
             zub::clearprefabs();
             zub::cekscreenextents();
             // Set before the first countElement(), which divides by it; 2231 stands in when the
             // content gives no usable count.
             usualElementCount = shippedElementCount().value_or(2231);
             g.allatlas.clear();
             // The registry and g.allatlas are emptied together, before this stage's items fill
             // them again.
             engine::SpriteCollection::clearRegistry();
         },
         [this] {
             std::vector<PreloadItem> items;
             for (const std::string& key : engine::Resources::listFolder("atlas", {".json"}))
                 items.push_back({[this, key] {
                                      if (auto atlas = engine::SpriteCollection::load(key)) {
                                          g.allatlas[atlas->name()] = atlas;
                                          countElement();
                                      }
                                  },
                                  30});
             return items;
         },
         {}});
    // Pictures.
    list.push_back({[this] {
                        g.zubpic.clear();
                        all = "- Pic: ";
                    },
                    [this] {
                        std::vector<PreloadItem> items;
                        for (auto& [atlasName, atlas] : g.allatlas) {
                            if (atlasName.find('@') != std::string::npos) continue;
                            for (const engine::SpriteDefinition& def : atlas->definitions()) {
                                if (def.name.empty()) continue;
                                // The names are copied into the closure because the item runs
                                // later, after the loop's references have moved on.
                                items.push_back({[this, name = def.name, atlasName = atlasName] {
                                    // The first atlas to offer a name keeps it. A duplicate is
                                    // traced but still listed and counted, so the logged total,
                                    // taken from the map, can be lower than the number of names
                                    // printed.
                                    if (g.zubpic.count(name))
                                        zub::trace("Error! Duplicate found in " + atlasName + ": " +
                                                   name);
                                    else
                                        g.zubpic[name] = atlasName;
                                    all += name + ", ";
                                    countElement();
                                }});
                            }
                        }
                        return items;
                    },
                    [this] {
                        all = cutTail(all);
                        engine::logInfo(all + " -> Total: " + std::to_string(g.zubpic.size()));
                        engine::logInfo(joined("- Sfx: ", g.sfxnames));
                        engine::logInfo(joined("- Zubani: ", g.zubaninames));
                        // The two name lists logged here count as one element together.
                        countElement();
                    }});
    // Clip libraries.
    list.push_back({[this] {
                        g.zubclips.clear();
                        engine::ClipLibrary::clearRegistry();
                        animationfiles.clear();
                    },
                    [this] {
                        std::vector<PreloadItem> items;
                        for (const std::string& key :
                             engine::Resources::listFolder("animations", {".json"}))
                            items.push_back({[this, key] {
                                                 if (auto lib = engine::ClipLibrary::load(key)) {
                                                     // Kept for the next stage, which lists the clips of
                                                     // these libraries and then empties the vector.
                                                     animationfiles.push_back(lib);
                                                     countElement();
                                                 }
                                             },
                                             5});
                        return items;
                    },
                    {}});
    // Their clips.
    list.push_back({[this] { all = "- Clip: "; },
                    [this] {
                        std::vector<PreloadItem> items;
                        for (auto& lib : animationfiles)
                            for (const auto& clip : lib->clips()) {
                                if (clip.name.empty()) continue;
                                items.push_back({[this, lib, name = clip.name] {
                                    // Unlike the pictures, a clip name found again replaces the
                                    // earlier entry, so the last library wins.
                                    g.zubclips[name] = lib;
                                    all += name + ", ";
                                    countElement();
                                }});
                            }
                        return items;
                    },
                    [this] {
                        engine::logInfo(cutTail(all) +
                                        " -> Total: " + std::to_string(g.zubclips.size()));
                        animationfiles.clear();
                    }});
    // Part animations.
    list.push_back({[this] {
                        g.zubani.clear();
                        zub::clearsortingorders();
                        all = "- Ani: ";
                    },
                    [this] {
                        std::vector<PreloadItem> items;
                        for (const std::string& name : g.zubaninames)
                            items.push_back({[this, name] {
                                                 zub::parseXMLzubanimation(name);
                                                 all += name + ", ";
                                                 countElement();
                                             },
                                             4});
                        return items;
                    },
                    [this] {
                        engine::logInfo(cutTail(all) +
                                        " -> Total: " + std::to_string(g.zubani.size()));
                        // Runs once all names have been parsed, not after each one.
                        zub::initzubanidepth();
                    }});
    // Sounds.
    list.push_back({[] {
                        g.zubsfx.clear();
                        zub::make("sfx", 0, 0, nullptr, "all", 0);
                    },
                    [this] {
                        std::vector<PreloadItem> items;
                        for (const std::string& name : g.sfxnames)
                            items.push_back({[this, name] {
                                                 auto clip =
                                                     engine::AudioClip::load("audio/" + name);
                                                 // A sound that fails to load gets no entry in
                                                 // g.zubsfx; the preload goes on with the next one.
                                                 if (!clip || !clip->ok()) {
                                                     zub::trace("WARNING! Failed to load sound " +
                                                                name + " from Resources/audio!");
                                                 } else {
                                                     g.zubsfx[name] = clip;
                                                     countElement();
                                                 }
                                             },
                                             3});
                        return items;
                    },
                    {}});
    // Templates, and the fonts of their labels: read and opened now, not by the first make or
    // the first label shown in the middle of a run.
    list.push_back({{},
                    [] {
                        std::vector<PreloadItem> items;
                        for (const std::string& key :
                             engine::Resources::listFolder(g.resourcesdir + "prefabs", {".json"}))
                            items.push_back({[name = key.substr(key.rfind('/') + 1)] {
                                                 if (auto tpl = zub::prefab(name))
                                                     engine::RichTextLabel::prepareFonts(*tpl);
                                             },
                                             3});
                        return items;
                    },
                    {}});
    return list;
}

// Shared end of both runners. The signal comes last, so listeners find the content loaded and the
// random state already reset; in init() they also run before the first scene is requested.
void main::finishPreload() {
    engine::logInfo("ELEMENTS: " + std::to_string(elements));
    if (engine::TweenAnimation* gone = LoadingBarGone.get()) gone->play();
    zub::resetrandom(std::nullopt);
    bootComplete().emit();
}

// Same stages and order as init(), without slices or waits, so the caller is blocked until
// everything is loaded.
void main::preloadNow() {
    for (PreloadStage& stage : stages()) {
        if (stage.begin) stage.begin();
        for (PreloadItem& item : stage.items())
            item.run();
        if (stage.end) stage.end();
    }
    finishPreload();
}

engine::Routine main::init() {
    co_await engine::nextFrame();
    co_await engine::nextFrame();
    for (PreloadStage& stage : stages()) {
        // Restarted before begin, so the time begin takes counts against this slice.
        sliceRestart();
        if (stage.begin) stage.begin();
        // The returned vector lives in the coroutine's frame for the whole loop, so the item
        // references stay valid across the waits below.
        for (PreloadItem& item : stage.items()) {
            if (sliceFull(item)) {
                co_await engine::nextFrame();
                sliceRestart();
            }
            // Taken after a possible wait; otherwise the pause between frames would be counted as
            // the item's own time and spoil the estimate for the next one.
            const auto began = std::chrono::steady_clock::now();
            item.run();
            itemDone(item, began);
        }
        if (stage.end) stage.end();
        // Every stage begins on a fresh frame.
        co_await engine::nextFrame();
    }
    finishPreload();

    firstscene = chooseFirstScene();
    // Can only switch the flag on; a value already set in g is not cleared.
    if (skipTitle) g.skipTitle = true;
    zub::loadscene(firstscene);
}
