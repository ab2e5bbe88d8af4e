/*
 * Tracks the fingers and keys that are down and the press and release edges of the current tick.
 * beginTick has to run before the tick's apply calls, because it clears the old edges and carries
 * out the releases that apply put off. Fingers stay in touch order, so the front one is the
 * pointer.
 */
#include "engine/input/input_state.hpp"

#include <algorithm>

namespace engine {

InputState::Finger* InputState::find(int id) {
    for (Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

void InputState::removeFinger(int id) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [id](const Finger& f) { return f.id == id; });
    if (it == fingers_.end()) return;
    lastPosition_ = it->position;
    fingers_.erase(it);
    if (fingers_.empty()) released_ = true;
}

void InputState::beginTick() {
    pressed_ = false;
    released_ = false;
    // The ids are collected first because removeFinger erases from fingers_, which would break the
    // loop over it.
    std::vector<int> deferred;
    for (const Finger& f : fingers_)
        if (f.releaseNextTick) deferred.push_back(f.id);
    for (int id : deferred)
        removeFinger(id);
    for (KeyState& k : keys_) {
        k.pressed = false;
        k.released = false;
        if (k.releaseNextTick) {
            k.releaseNextTick = false;
            k.held = false;
            k.released = true;
        }
    }
}

void InputState::apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::PointerDown: {
            // A second down for a held finger moves it and cancels a put-off release, without a
            // new press edge.
            if (Finger* f = find(e.finger)) {
                f->position = e.position;
                f->releaseNextTick = false;
                return;
            }
            if (!multiTouch_ && !fingers_.empty()) return;
            if (fingers_.empty()) pressed_ = true;
            fingers_.push_back({e.finger, e.position, false});
            lastPosition_ = e.position;
            return;
        }
        case InputEvent::Kind::PointerMove:
            // With no button down the mouse has no entry in fingers_, so its hover position goes
            // to lastPosition_, which pointerPosition returns while no finger is down.
            if (Finger* f = find(e.finger))
                f->position = e.position;
            else if (e.finger == kMouseFinger)
                lastPosition_ = e.position;
            return;
        case InputEvent::Kind::PointerUp: {
            Finger* f = find(e.finger);
            if (!f) return;
            if (pressed_) {
                // Went down this very tick: keep it for the tick, release on the next.
                f->releaseNextTick = true;
                return;
            }
            removeFinger(e.finger);
            return;
        }
        case InputEvent::Kind::KeyDown: {
            KeyState& k = keys_[index(e.key)];
            // Slot 0 is shared by Key::None and out-of-range keys; it stays unwritten, so such
            // keys read as not held.
            if (index(e.key) == 0) return;
            if (!k.held) k.pressed = true;
            k.held = true;
            k.releaseNextTick = false;
            return;
        }
        case InputEvent::Kind::KeyUp: {
            KeyState& k = keys_[index(e.key)];
            if (index(e.key) == 0 || !k.held) return;
            // Down and up in tick 4 leave the key pressed and held for tick 4; beginTick reports
            // the release in tick 5.
            if (k.pressed) {
                k.releaseNextTick = true;
                return;
            }
            k.held = false;
            k.released = true;
            return;
        }
        default:
            return;
    }
}

void InputState::releaseAll() {
    if (!fingers_.empty()) {
        lastPosition_ = fingers_.front().position;
        fingers_.clear();
        released_ = true;
    }
    for (KeyState& k : keys_) {
        if (k.held) k.released = true;
        k.held = false;
        // Otherwise beginTick would report the same release again in the next tick.
        k.releaseNextTick = false;
    }
}

Vec2 InputState::pointerPosition() const {
    return fingers_.empty() ? lastPosition_ : fingers_.front().position;
}

Vec2 InputState::touchPosition(int i) const {
    if (i < 0 || i >= static_cast<int>(fingers_.size())) return Vec2{0.f};
    return fingers_[static_cast<size_t>(i)].position;
}

}  // namespace engine
