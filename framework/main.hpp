#pragma once
// The boot controller of the scene "main": device class, world size and frame rate, then the
// time-sliced preload of every registry behind the loading bar, saved progress, and the first
// scene. The class keeps the game's name for it; the program's entry point lives in app/.
#include <chrono>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"

class LoadBar;
namespace engine {
class TweenAnimation;
}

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
    /// The preload routine, started at creation.
    engine::Routine init();
    /// Sets the bar to cur / max.
    void UpdateLoadingBar(int cur, int max);
    /// The scene opened at the end, from SceneToLoad and LoadOtherScene.
    std::string chooseFirstScene() const;
    /// Screen height / dpi above 6 inches is a tablet (a dpi of 0 is unknown: a phone).
    static bool isTablet(float screenHeightPx, float dpi);

private:
    void countElement();
    /// True when this frame's budget is spent (and the stopwatch restarts for the next frame).
    bool sliceSpent();
    std::string all;
    std::chrono::steady_clock::time_point sliceStart_{};
};
