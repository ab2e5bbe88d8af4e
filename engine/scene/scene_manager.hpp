#pragma once
// Scenes from scenes/NAME.json: { "name": ..., "settings": {...}, "objects": [ ...roots ] }.
// A synchronous load replaces every non-persistent object at the end of the tick. An
// asynchronous load prepares the scene in slices over several ticks, reports progress, holds
// at 0.9 until activation is allowed, and then swaps at the end of that tick.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/signal.hpp"
#include "engine/core/system.hpp"

namespace engine {

class Template;

/// Progress of an asynchronous load.
class AsyncLoad {
public:
    /// 0..0.9 while preparing, 0.9 while held, 1 once activated.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return name_; }
    /// True when the scene file was missing or broken (the load then ends without a change).
    bool failed() const { return failed_; }

private:
    friend class SceneManager;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    size_t prepared_ = 0;
    bool parsed_ = false;
    nlohmann::json doc_;
    std::vector<std::shared_ptr<Template>> roots_;
};

class SceneManager final : public System {
public:
    /// Requests a synchronous load; applied at the end of this tick. Returns false (logged) when
    /// the scene file is missing or broken, and nothing changes.
    bool loadScene(const std::string& name);
    /// Starts an asynchronous load; the operation lives until it is done.
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    /// Builds a scene from a document now (tests, the first scene at start-up).
    bool loadSceneNow(const std::string& name);
    /// Name of the active scene.
    const std::string& activeSceneName() const;
    /// Runs `fn` with the scene's name after each scene is made active and its objects made.
    /// Keep the handle as long as it should run.
    [[nodiscard]] Connection onSceneLoaded(std::function<void(const std::string&)> fn);
    /// Settings object of the scene loaded last ({} when none).
    const nlohmann::json& activeSettings() const { return settings_; }
    /// Runs `fn` with the value whenever a scene whose settings hold `key` is activated, before
    /// its objects are read (for a synchronous load) and made (the physics layer table is
    /// applied this way). Keep the handle as long as it should run.
    [[nodiscard]] Connection onSetting(const std::string& key,
                                       std::function<void(const nlohmann::json&)> fn);

    void onAfterFree(Engine&) override;
    void onEndOfFrame(Engine&) override;

private:
    bool activate(const std::string& name, const nlohmann::json& doc,
                  const std::vector<std::shared_ptr<Template>>* prepared);
    std::string pendingSync_;
    nlohmann::json pendingDoc_;
    bool hasPendingSync_ = false;
    std::vector<std::shared_ptr<AsyncLoad>> async_;
    std::shared_ptr<AsyncLoad> activating_;
    nlohmann::json settings_;
    std::map<std::string, Signal<const nlohmann::json&>> settingHandlers_;
    Signal<const std::string&> sceneLoaded_;
};

/// Reads scenes/NAME.json; nullopt (logged) when missing or malformed.
std::optional<nlohmann::json> readSceneFile(const std::string& name);

}  // namespace engine
