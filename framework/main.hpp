#pragma once
// The boot controller of the scene "main": device class, world size and frame rate, then the
// time-sliced preload of every registry behind the loading bar, saved progress, and the first
// scene. The class keeps the game's name for it; the program's entry point lives in app/.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "engine/routine/routine.hpp"

class LoadBar;
namespace engine {
class ClipLibrary;
class TweenAnimation;
}  // namespace engine

class main : public engine::Behaviour {
    ENGINE_TYPE(main, engine::Behaviour)
    enum scene { Start = 0, Titlescreen = 1, Agreement = 2, Endscreen = 3, Shop = 4, Language = 5 };
    enum orientation { Portrait = 0, Landscape = 1 };

    int SceneToLoad = Start;
    std::string LoadOtherScene;
    bool UsePreloader = false;
    bool UseCheats = false;
    int Orientation = Portrait;
    bool runAsWEBGL = false;
    bool Mute = false;
    bool skipTitle = false;
    std::string firstscene = "start";
    engine::Ref<LoadBar> loadBar;
    engine::Ref<engine::TweenAnimation> LoadingBarGone;

    static constexpr float frametime = 0.016666668f;
    /// Work budget of one preload frame, in milliseconds.
    static constexpr double frametime_ms = 15.0;

    /// Elements a complete preload is expected to count (the bar's scale); the content build
    /// writes the real figure to settings/preload.json, read at boot.
    int usualElementCount = 2231;
    int elements = 0;

    void awake() override;
    /// The preload routine, started at creation (unless the boot is synchronous).
    engine::Routine init();
    /// Runs every preload stage at once, without waiting for frames, and does not open the
    /// first scene. The app uses it to open a scene directly (--scene) with full registries.
    void preloadNow();

    /// While set, a `main` made from now on preloads inside its awake and opens no scene.
    static void setSynchronousBoot(bool on);
    /// Runs once the registries are full, before the first scene opens (the game layer loads
    /// the saved progress here). Keep the handle as long as the listener should run.
    [[nodiscard]] static engine::Connection onBootComplete(std::function<void()> fn);
    /// Sets the bar to cur / max.
    void UpdateLoadingBar(int cur, int max);
    /// The scene opened at the end, from SceneToLoad and LoadOtherScene.
    std::string chooseFirstScene() const;
    /// Screen height / dpi above 6 inches is a tablet (a dpi of 0 is unknown: a phone).
    static bool isTablet(float screenHeightPx, float dpi);

private:
    /// One element of a stage: its work and its weight in headless slices.
    struct PreloadItem {
        std::function<void()> run;
        int cost = 1;
    };
    /// A stage: set-up, its elements (listed after the set-up ran), and the closing log lines.
    struct PreloadStage {
        std::function<void()> begin;
        std::function<std::vector<PreloadItem>()> items;
        std::function<void()> end;
    };
    std::vector<PreloadStage> stages();
    void finishPreload();
    void countElement();
    /// Whether `item` should wait for the next frame: in a window when the frame's 15 ms would
    /// be overrun by an element as costly as the last one; headless when a fixed amount of work
    /// is done, so the same run lands on the same ticks on any machine.
    bool sliceFull(const PreloadItem& item) const;
    void sliceRestart();
    void itemDone(const PreloadItem& item, std::chrono::steady_clock::time_point began);

    std::string all;
    std::vector<std::shared_ptr<engine::ClipLibrary>> animationfiles;
    std::chrono::steady_clock::time_point sliceStart_{};
    double lastItemMs_ = 0;
    int sliceWork_ = 0;
    int sliceItems_ = 0;
};
