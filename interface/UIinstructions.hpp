#pragma once
// The instructions: three pages turned by one next button. Page 1 shows the dive demonstration
// with its trail, page 2 the hold-to-run demonstration with the energy bar, page 3 the things
// to avoid. In the scene "insscreen" the last press starts the run; as the overlay
// "instructions" over the paused run it closes the overlay and gives the pause screen its
// buttons back (level 2). The demonstrations play while the game is paused and are kept on the
// interface render layer, so the interface camera draws them over the run.
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "engine/routine/routine.hpp"
#include "engine/routine/routine_system.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class LocalizedLabel;
class TrailRenderer;
class TweenAnimation;
class UiItem;
}  // namespace engine
class zubanimation;

class UIinstructions : public zubmovieclip {
    ENGINE_TYPE(UIinstructions, zubmovieclip)

    engine::Ref<engine::LocalizedLabel> txt;  // the page title
    engine::Ref<engine::GameObject> txt2;     // the second text, hidden on page 1
    engine::Ref<engine::GameObject> avoids;   // the row of things to avoid, hidden until page 3
    engine::Ref<engine::TweenAnimation> title, bg, button;  // entrance tweens
    engine::Ref<engine::UiItem> buttonnext;
    engine::Ref<engine::GameObject> energybar;  // the demonstration's bar, gone on page 3
    std::string holdToRun = "$hold_to_run";
    std::string thingsToAvoid = "$things_to_avoid";
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<zubanimation> mc;
    engine::Ref<engine::GameObject> insgo;
    std::vector<engine::Ref<zubanimation>> allzubanim;
    int state = 1;

    /// Sorting of the pieces the controller attaches.
    static constexpr int kOrder = 815;

    void awaken() override;
    void started() override;
    void onEnable() override;
    void onDisable() override;

    /// Turns the page; the last page leads on once.
    void next();
    /// Makes the trail under the demonstration's part "instrail" one frame after it starts.
    engine::Routine trailRoutine();
    /// Plays the entrance, then keeps the demonstration (and the row of things to avoid)
    /// running while paused and drawn by the interface camera, and clears the trail whenever
    /// the demonstration wraps.
    engine::Routine animationRoutine();
    /// True in the scene "insscreen", false in the overlay.
    bool inScene() const;

    bool hasLoop() const override { return false; }

private:
    /// The demonstration `name` at (x, 0) under the controller, becoming mc.
    void demonstrate(const std::string& name, float x);
    void clearTrail();
    engine::Connection next_;
    engine::RoutineHandle trailRoutine_;
    bool finished_ = false;  // the last page has led on
};
