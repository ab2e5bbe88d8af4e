#pragma once
// Input, step 1 of the tick. Each tick it starts a fresh InputState, reads the window's events
// (in a window run) and the scripted events of this tick (replay or queue()), sends the
// application pause / focus / quit hooks, and then delivers the pointer to colliders:
//
// - On a press, cameras are tried front to back (highest depth first); the first camera whose
//   viewport holds the point and which has a collider under it (its object's render layer in
//   the camera's culling mask, collider enabled, object active) wins. Every active, enabled
//   behaviour of that collider's object gets onPointerDown(); a UiItem there is pressed.
// - On the release, the pressed UiItem is released, and clicked when the pointer is still over it.
// - A screen-space overlay (the canvas) that holds the point takes the press first: colliders
//   under it are not touched.
// - While a pointer capture is set (a full-screen ad), presses go to it alone: no collider,
//   overlay or item gets them, and the pointer reads as untouched by everyone else.
//
// Window pixels count from the top-left with y down; pointerPosition() gives screen pixels
// (origin bottom-left, y up) as cameras use them.
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/system.hpp"
#include "engine/input/input_replay.hpp"
#include "engine/input/input_state.hpp"

namespace engine {

class Camera;
class GameObject;
class UiItem;

struct InputConfig {
    /// Read the window system's events; unset: on exactly when the engine is not headless.
    std::optional<bool> pollWindowEvents;
    bool multiTouch = true;
};

class InputSystem final : public System {
public:
    explicit InputSystem(InputConfig config = {});
    ~InputSystem() override;

    /// Replaces the scripted events (ticks count from 1, the engine's first frame).
    void setReplay(InputReplay replay) { replay_ = std::move(replay); }
    /// Loads a replay file (the app's --input); false (logged) when it cannot be read.
    bool loadReplay(const std::filesystem::path& file);
    /// Queues an event for the next tick, whatever its tick field says (tests, tools).
    void queue(InputEvent e);
    /// Shorthands for queue(): pointer down / move / up at window pixels, a key press.
    void queuePointerDown(Vec2 windowPx, int finger = 0);
    void queuePointerMove(Vec2 windowPx, int finger = 0);
    void queuePointerUp(int finger = 0);
    void queueKey(Key key, bool down);

    /// The raw state, captured presses included.
    const InputState& state() const { return state_; }
    /// The pointer as the game sees it: nothing while it is captured (see setPointerCapture).
    bool pointerPressed() const { return !captured() && state_.pointerPressed(); }
    bool pointerReleased() const { return !captured() && state_.pointerReleased(); }
    bool pointerHeld() const { return !captured() && state_.pointerHeld(); }
    int touchCount() const { return captured() ? 0 : state_.touchCount(); }
    /// First touch (or the last one lifted) in screen pixels, origin bottom-left.
    Vec2 pointerPosition() const;
    /// Same in window pixels, origin top-left.
    Vec2 pointerWindowPosition() const { return state_.pointerPosition(); }
    bool keyPressed(Key k) const { return state_.keyPressed(k); }
    bool keyHeld(Key k) const { return state_.keyHeld(k); }
    bool keyReleased(Key k) const { return state_.keyReleased(k); }

    void setMultiTouch(bool on) { state_.setMultiTouch(on); }
    bool multiTouch() const { return state_.multiTouch(); }

    /// A screen-space layer that takes presses first: returns true when it holds the screen
    /// point (pixels, origin bottom-left). One at a time; an empty function removes it.
    void setOverlayHitTest(std::function<bool(Vec2 screenPx)> hitTest) {
        overlay_ = std::move(hitTest);
    }
    /// Hands every press to `onPress` (screen pixels, origin bottom-left) and hides the pointer
    /// from everyone else until the capture is removed and a finger put down under it is lifted.
    /// For a full-screen layer over the game (an ad). One at a time; an empty function removes
    /// it. Safe to call from inside onPress.
    void setPointerCapture(std::function<void(Vec2 screenPx)> onPress);
    /// True while presses go to the capture (or a captured press is still held).
    bool captured() const { return static_cast<bool>(capture_) || captureHeld_; }

    /// The object whose collider the point hits through the front-most camera that sees one;
    /// null when none. Screen pixels, origin bottom-left.
    GameObject* pick(Vec2 screenPx) const;
    /// The same through one camera only (its viewport and culling mask).
    GameObject* pickThrough(const Camera& camera, Vec2 screenPx) const;

    void onInput(Engine& engine) override;

private:
    void pollWindow(Engine& engine);
    void applyEvent(Engine& engine, const InputEvent& e);
    void deliverPointer();

    InputConfig config_;
    InputState state_;
    InputReplay replay_;
    std::vector<InputEvent> queued_;
    std::function<bool(Vec2)> overlay_;
    std::function<void(Vec2)> capture_;
    bool captureHeld_ = false;
    Ref<GameObject> pressedObject_;
    bool windowPolling_ = false;
    bool decided_ = false;
    bool minimised_ = false;
};

}  // namespace engine
