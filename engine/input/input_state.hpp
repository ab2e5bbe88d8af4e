#pragma once
// Pointer and key state of one tick. Mouse and touch are one pointer: the mouse is finger
// kMouseFinger, touches keep their own finger ids. Positions are window pixels, origin at the
// top-left corner, y down (as the window system reports them).
//
// A press and a release of the same finger within one tick are split: the finger counts as
// held for that tick and is released at the start of the next, so a quick tap is never lost.
#include <array>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/key.hpp"

namespace engine {

inline constexpr int kMouseFinger = -1;

/// One raw input event, from the window system or a replay.
struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerUp,
        PointerMove,  // finger, position
        KeyDown,
        KeyUp,  // key
        AppPause,
        AppResume,  // minimised / restored
        FocusLost,
        FocusGained,
        Quit
    };
    int tick = 0;  // replays only: the frame (1 = first tick) at which it applies
    Kind kind = Kind::PointerDown;
    int finger = 0;
    Vec2 position{0.f};
    Key key = Key::None;
};

class InputState {
public:
    /// Starts a tick: clears the edges and applies releases deferred from the last tick.
    void beginTick();
    /// Applies one pointer or key event; other kinds are ignored here.
    void apply(const InputEvent& e);
    /// Releases every finger and key (focus lost); release edges are reported this tick.
    void releaseAll();

    /// The pointer went down this tick: the first finger touched while none was down.
    bool pointerPressed() const { return pressed_; }
    /// The last finger was lifted this tick.
    bool pointerReleased() const { return released_; }
    /// At least one finger is down.
    bool pointerHeld() const { return !fingers_.empty(); }
    /// Fingers down (1 at most while multi-touch is off).
    int touchCount() const { return static_cast<int>(fingers_.size()); }
    /// Position of the first finger down, or of the last finger lifted when none is down.
    Vec2 pointerPosition() const;
    /// Position of the i-th finger down in touch order; (0, 0) when out of range.
    Vec2 touchPosition(int i) const;

    /// With multi-touch off, fingers after the first are ignored until all are lifted.
    void setMultiTouch(bool on) { multiTouch_ = on; }
    bool multiTouch() const { return multiTouch_; }

    bool keyPressed(Key k) const { return keys_[index(k)].pressed; }
    bool keyHeld(Key k) const { return keys_[index(k)].held; }
    bool keyReleased(Key k) const { return keys_[index(k)].released; }

private:
    struct Finger {
        int id;
        Vec2 position;
        bool releaseNextTick = false;
    };
    struct KeyState {
        bool held = false, pressed = false, released = false, releaseNextTick = false;
    };
    static size_t index(Key k) {
        int i = static_cast<int>(k);
        return (i > 0 && i < static_cast<int>(Key::Count)) ? static_cast<size_t>(i) : 0;
    }
    Finger* find(int id);
    void removeFinger(int id);

    std::vector<Finger> fingers_;
    std::array<KeyState, static_cast<size_t>(Key::Count)> keys_{};
    Vec2 lastPosition_{0.f};
    bool pressed_ = false;
    bool released_ = false;
    bool multiTouch_ = true;
};

}  // namespace engine
