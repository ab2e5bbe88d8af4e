/*
 * Reads scene documents and swaps the active scene, by three routes that meet in activate().
 * loadSceneNow() goes there directly; loadScene() reads the file at once but parks the document
 * until onAfterFree(); loadSceneAsync() only queues an operation, which onEndOfFrame() parses and
 * prepares in slices up to progress 0.9 and onAfterFree() then activates when allowed. activate()
 * emits the settings, drops the old scenes, instantiates the roots and announces the name, and it
 * needs a current Engine.
 */
#include "engine/scene/scene_manager.hpp"

#include <chrono>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/json_util.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/template.hpp"

namespace engine {

using nlohmann::json;

namespace {
// Work budget of one asynchronous slice, so loading never stalls a frame. Headless runs count
// root objects instead of time, so a replay lands on the same ticks on any machine.
constexpr double kSliceSeconds = 0.003;
constexpr size_t kHeadlessSliceRoots = 4;

bool validSceneDoc(const json& doc, const std::string& source) {
    if (!doc.is_object()) {
        logError(LogModule::Scene, source + ": a scene must be a JSON object");
        return false;
    }
    // A document without "objects" is accepted and gives a scene with no roots.
    if (doc.contains("objects") && !doc["objects"].is_array()) {
        logError(LogModule::Scene, source + ": 'objects' must be an array");
        return false;
    }
    return true;
}
}  // namespace

std::optional<json> readSceneFile(const std::string& name) {
    // The bare name is checked before the prefix goes on: "/x" would become "scenes//x", which
    // isSafeKey() lets through.
    if (!Resources::isSafeKey(name)) {
        logError(LogModule::Scene, "refused scene name '" + name + "'");
        return std::nullopt;
    }
    std::string key = "scenes/" + name;
    auto text = Resources::loadText(key, {".json"});
    if (!text) {
        logError(LogModule::Scene, "scene '" + name + "' not found (" + key + ".json)");
        return std::nullopt;
    }
    auto parsed = parseJsonText(*text, key + ".json");
    if (!parsed) return std::nullopt;
    json doc = std::move(*parsed);
    if (!validSceneDoc(doc, key + ".json")) return std::nullopt;
    return doc;
}

bool SceneManager::loadScene(const std::string& name) {
    auto doc = readSceneFile(name);
    if (!doc) return false;
    // There is one pending slot, so the last good request of a tick replaces earlier ones; a
    // request whose file can't be read has returned above and leaves the slot alone.
    pendingSync_ = name;
    pendingDoc_ = std::move(*doc);
    hasPendingSync_ = true;
    return true;
}

bool SceneManager::loadSceneNow(const std::string& name) {
    auto doc = readSceneFile(name);
    if (!doc) return false;
    return activate(name, *doc, nullptr);
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncLoad>();
    op->name_ = name;
    async_.push_back(op);
    return op;
}

const std::string& SceneManager::activeSceneName() const {
    // The name is returned by reference, so the fallback has to outlive the call.
    static const std::string empty;
    Engine* e = Engine::current();
    return e ? e->activeSceneName() : empty;
}

bool SceneManager::activate(const std::string& name, const json& doc,
                            const std::vector<std::shared_ptr<Template>>* prepared) {
    Engine* e = Engine::current();
    if (!e) return false;
    std::string source = "scenes/" + name + ".json";
    settings_ = doc.contains("settings") ? doc["settings"] : json::object();
    if (settings_.is_object())
        for (auto& [key, signal] : settingHandlers_)
            if (auto it = settings_.find(key); it != settings_.end()) signal.emit(*it);
    std::vector<std::shared_ptr<Template>> roots;
    if (prepared) {
        roots = *prepared;
    } else if (doc.contains("objects")) {
        const json& objs = doc["objects"];
        for (size_t i = 0; i < objs.size(); ++i)
            if (auto t =
                    Template::fromJson(objs[i], source + " objects[" + std::to_string(i) + "]"))
                roots.push_back(t);
    }
    e->unloadAllScenes();
    SceneId id = e->createScene(name);
    Template::instantiateScene(roots, id, source);
    logInfo(LogModule::Scene, "scene '" + name + "' loaded");
    sceneLoaded_.emit(name);
    return true;
}

Connection SceneManager::onSceneLoaded(std::function<void(const std::string&)> fn) {
    return sceneLoaded_.connect(std::move(fn));
}

Connection SceneManager::onSetting(const std::string& key,
                                   std::function<void(const nlohmann::json&)> fn) {
    // The first subscription creates the key's signal, so activate() looks up only settings that
    // somebody has asked for.
    return settingHandlers_[key].connect(std::move(fn));
}

void SceneManager::onEndOfFrame(Engine& engine) {
    // Prepare asynchronous loads in small slices.
    auto start = std::chrono::steady_clock::now();
    const bool headless = engine.config().headless;
    size_t roots = 0;
    // start and roots are shared by the whole pass, so the budget covers all queued loads
    // together. Headless, a lone scene of 10 objects is prepared 4, 4 and 2 at a time, over three
    // ticks after the one that parsed it.
    auto spent = [&] {
        if (headless) return roots >= kHeadlessSliceRoots;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >=
               kSliceSeconds;
    };
    for (auto& op : async_) {
        // At 0.9 an operation is ready and waits for onAfterFree().
        if (op->done_ || op->progress_ >= 0.9f) continue;
        if (!op->parsed_) {
            auto doc = readSceneFile(op->name_);
            op->parsed_ = true;
            if (!doc) {
                op->failed_ = true;
                op->done_ = true;
                continue;
            }
            op->doc_ = std::move(*doc);
            op->progress_ = 0.1f;
            continue;  // one step per tick at least, so progress is observable
        }
        const json empty = json::array();
        const json& objs = op->doc_.contains("objects") ? op->doc_["objects"] : empty;
        std::string source = "scenes/" + op->name_ + ".json";
        while (op->prepared_ < objs.size() && !spent()) {
            // Advanced before parsing, so an object that fails is passed over and not tried again.
            size_t i = op->prepared_++;
            ++roots;
            if (auto t =
                    Template::fromJson(objs[i], source + " objects[" + std::to_string(i) + "]"))
                op->roots_.push_back(t);
        }
        // An empty list counts as complete, which avoids dividing by zero.
        float frac = objs.empty()
                         ? 1.f
                         : static_cast<float>(op->prepared_) / static_cast<float>(objs.size());
        // With 4 of 10 objects tried this gives 0.1 + 0.8 * 0.4 = 0.42.
        op->progress_ = 0.1f + 0.8f * frac;
        // Set outright because the float sum above may round to just under 0.9f, and onAfterFree()
        // would then not activate the scene.
        if (op->prepared_ >= objs.size()) op->progress_ = 0.9f;
    }
    // Only failed loads are done at this point; the caller's shared_ptr still shows the outcome
    // after the queue lets go.
    std::erase_if(async_, [](const std::shared_ptr<AsyncLoad>& op) { return op->done_; });
}

void SceneManager::onAfterFree(Engine&) {
    // An activation allowed this tick wins over a synchronous request of the same tick.
    for (auto& op : async_) {
        if (op->done_ || op->progress_ < 0.9f || !op->allowSceneActivation) continue;
        activate(op->name_, op->doc_, &op->roots_);
        op->progress_ = 1.f;
        op->done_ = true;
        hasPendingSync_ = false;
    }
    std::erase_if(async_, [](const std::shared_ptr<AsyncLoad>& op) { return op->done_; });
    if (hasPendingSync_) {
        // Cleared first, so that a loadScene() made during the activation stays pending for the
        // next call.
        hasPendingSync_ = false;
        json doc = std::move(pendingDoc_);
        activate(pendingSync_, doc, nullptr);
    }
}

}  // namespace engine
