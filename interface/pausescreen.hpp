#pragma once
// The pause screen, made during a run by the pause button, the back key and the run controller
// when the app leaves the foreground. While it exists the game is paused and only its own
// buttons respond: resume, sound on/off, quit (the confirmation "popquit") and help (the
// instructions overlay). Resuming plays the exit (the background's tween backwards, the children
// shrinking one after another), waits 60 frames still paused, and only then unpauses.
//
// One screen at a time: a screen made while another lives removes itself at creation, so a
// press and an app pause in the same frame give one screen. The one exception is the fresh
// screen the resume routine makes when the app left the foreground during its wait.
#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class UiItem;
class TweenAnimation;
}  // namespace engine

class pausescreen : public zubmovieclip {
    ENGINE_TYPE(pausescreen, zubmovieclip)

    engine::Ref<engine::UiItem> buttonsound, buttonresume, buttonquit, buttonhelp;
    engine::Ref<engine::TweenAnimation> bg;  // the background's show tween
    bool resuming = false;
    bool recreate = false;

    /// Frames between the resume press and the unpause (the press's own frame counts as none).
    static constexpr int kResumeFrames = 60;

    void awaken() override;
    void started() override;
    void onEnable() override;
    void onDisable() override;
    void onApplicationPause(bool paused) override;

    void sound();
    /// The button sound and the resume routine; nothing while a resume is running.
    void resume();
    void quit();
    void help();
    engine::Routine resumeRoutine();
    /// True only while the resume routine makes the screen that replaces this one.
    bool handingOver() const { return handingOver_; }

    bool hasLoop() const override { return false; }

private:
    engine::Connection soundclick_, resumeclick_, quitclick_, helpclick_;
    bool handingOver_ = false;  // the resume routine is making its successor
};
