/*
 * Gathers a tick's input from the SDL window, the replay and the queue, and turns it into calls on
 * the engine and on game objects. onInput starts the tick on state_ and feeds the three sources,
 * in that order, through applyEvent, which sends pause, focus and quit to the engine and leaves
 * pointer and key events to state_. deliverPointer then acts once on the resulting pointer edges.
 * pressedObject_ ties a press to its release, which may come many ticks later.
 */
#include "engine/input/input_system.hpp"

#include <SDL.h>

#include <unordered_map>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/input/ui_item.hpp"
#include "engine/render/screen.hpp"

namespace engine {

namespace {

Key keyFromSdl(SDL_Keycode k) {
    // SDL numbers letters, digits and F1 to F12 without gaps, so Key must list each of these runs
    // in the same unbroken order: SDLK_c is SDLK_a + 2 and maps to Key::A + 2.
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::None;
    }
}

// Window coordinates to output pixels when the drawable differs from the window (high dpi).
Vec2 windowScale(Uint32 windowId) {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    if (!w) return {1.f, 1.f};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    if (ww <= 0 || wh <= 0) return {1.f, 1.f};
    // A window 800 units wide with a 1600 pixel output gives 2, so a click at x = 100 becomes
    // pixel 200.
    return {static_cast<float>(Screen::width()) / static_cast<float>(ww),
            static_cast<float>(Screen::height()) / static_cast<float>(wh)};
}

// SDL finger ids are 64-bit and arbitrary; fingers here are small ids from 1.
int fingerId(SDL_FingerID id, bool release) {
    static std::unordered_map<SDL_FingerID, int> ids;
    auto it = ids.find(id);
    if (it == ids.end()) {
        // Takes the smallest number not in use: with 1 and 2 down, lifting 1 frees it and the next
        // new finger becomes 1 again.
        int next = 1;
        for (;;) {
            bool used = false;
            for (auto& [k, v] : ids)
                used = used || v == next;
            if (!used) break;
            ++next;
        }
        it = ids.emplace(id, next).first;
    }
    int out = it->second;
    if (release) ids.erase(it);
    return out;
}

}  // namespace

InputSystem::InputSystem(InputConfig config) : config_(config) {
    state_.setMultiTouch(config_.multiTouch);
}

InputSystem::~InputSystem() = default;

bool InputSystem::loadReplay(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload reports a failed check as false instead of throwing. On failure the
    // earlier replay_ stays; true means that a file was there, even if some of its lines do not
    // parse.
    if (!std::filesystem::is_regular_file(file, ec)) {
        logError(LogModule::Input,
                 "input replay: cannot open '" + file.string() + "'; no scripted input");
        return false;
    }
    replay_ = InputReplay::load(file);
    return true;
}

void InputSystem::queue(InputEvent e) {
    queued_.push_back(e);
}

void InputSystem::queuePointerDown(Vec2 windowPx, int finger) {
    queue({0, InputEvent::Kind::PointerDown, finger, windowPx, Key::None});
}

void InputSystem::queuePointerMove(Vec2 windowPx, int finger) {
    queue({0, InputEvent::Kind::PointerMove, finger, windowPx, Key::None});
}

void InputSystem::queuePointerUp(int finger) {
    queue({0, InputEvent::Kind::PointerUp, finger, Vec2{0.f}, Key::None});
}

void InputSystem::queueKey(Key key, bool down) {
    queue({0, down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, Vec2{0.f}, key});
}

Vec2 InputSystem::pointerPosition() const {
    return Screen::windowToScreen(state_.pointerPosition());
}

void InputSystem::onInput(Engine& engine) {
    // Decided on the first call, since the default depends on the engine's config: a headless run
    // does not poll the window unless pollWindowEvents says so.
    if (!decided_) {
        decided_ = true;
        windowPolling_ = config_.pollWindowEvents.value_or(!engine.config().headless);
        if (windowPolling_) {
            // Touches are read as touches; no synthetic mouse events in either direction.
            SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
            SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
            SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        }
    }
    // Has to come before the three sources, or it would wipe the edges their events set.
    state_.beginTick();
    if (windowPolling_) pollWindow(engine);
    for (const InputEvent& e : replay_.eventsAt(engine.time().frameCount()))
        applyEvent(engine, e);
    // Swapped out first, so an event queued by a callback during the loop waits for the next tick
    // and does not change the vector being walked.
    std::vector<InputEvent> queued;
    queued.swap(queued_);
    for (const InputEvent& e : queued)
        applyEvent(engine, e);
    deliverPointer();
}

void InputSystem::applyEvent(Engine& engine, const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::AppPause:
            // A minimise can arrive both as an app event and as a window event; the flag lets the
            // first through and drops the second.
            if (minimised_) return;
            minimised_ = true;
            engine.sendApplicationPause(true);
            return;
        case K::AppResume:
            // SDL also sends RESTORED when a maximised window returns to normal size; without a
            // pause before it, nothing is sent.
            if (!minimised_) return;
            minimised_ = false;
            engine.sendApplicationPause(false);
            return;
        case K::FocusLost:
            // Key and button releases may not reach a window without focus, so everything held is
            // let go now instead of staying down.
            state_.releaseAll();
            engine.sendApplicationFocus(false);
            return;
        case K::FocusGained:
            engine.sendApplicationFocus(true);
            return;
        case K::Quit:
            engine.requestQuit();
            return;
        default:
            state_.apply(e);
            return;
    }
}

void InputSystem::pollWindow(Engine& engine) {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event ev;
    using K = InputEvent::Kind;
    while (SDL_PollEvent(&ev)) {
        InputEvent e;
        switch (ev.type) {
            case SDL_QUIT:
                applyEvent(engine, {0, K::Quit, 0, Vec2{0.f}, Key::None});
                break;
            case SDL_APP_DIDENTERBACKGROUND:
                applyEvent(engine, {0, K::AppPause, 0, Vec2{0.f}, Key::None});
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                applyEvent(engine, {0, K::AppResume, 0, Vec2{0.f}, Key::None});
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        e.kind = K::AppPause;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        e.kind = K::AppResume;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        e.kind = K::FocusLost;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        e.kind = K::FocusGained;
                        break;
                    default:
                        // Goes on with the next SDL event. A break would leave just the inner
                        // switch and apply e with its default kind, PointerDown.
                        continue;
                }
                applyEvent(engine, e);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Without this, a repeat from a key still down after releaseAll would count as a
                // new press.
                if (ev.key.repeat) break;
                e.kind = ev.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
                e.key = keyFromSdl(ev.key.keysym.sym);
                if (e.key != Key::None) applyEvent(engine, e);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // A mouse event that SDL made from a touch would count that touch twice, once as a
                // finger and once as the mouse.
                if (ev.button.button != SDL_BUTTON_LEFT || ev.button.which == SDL_TOUCH_MOUSEID)
                    break;
                e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp;
                e.finger = kMouseFinger;
                e.position = Vec2(ev.button.x, ev.button.y) * windowScale(ev.button.windowID);
                // state_ ignores the position of a PointerUp, so a move goes first; deliverPointer
                // then tests the release at the point where the button was lifted.
                if (e.kind == K::PointerUp)
                    applyEvent(engine, {0, K::PointerMove, kMouseFinger, e.position, Key::None});
                applyEvent(engine, e);
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                e.kind = K::PointerMove;
                e.finger = kMouseFinger;
                e.position = Vec2(ev.motion.x, ev.motion.y) * windowScale(ev.motion.windowID);
                applyEvent(engine, e);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                e.kind = ev.type == SDL_FINGERDOWN ? K::PointerDown
                         : ev.type == SDL_FINGERUP ? K::PointerUp
                                                   : K::PointerMove;
                // A lift frees the small id for reuse but still returns it, so the move and the up
                // below reach the right finger.
                e.finger = fingerId(ev.tfinger.fingerId, ev.type == SDL_FINGERUP);
                // SDL gives touch positions as fractions of the window: 0.5 on an output 1080
                // pixels wide is pixel 540.
                e.position = {ev.tfinger.x * static_cast<float>(Screen::width()),
                              ev.tfinger.y * static_cast<float>(Screen::height())};
                if (e.kind == K::PointerUp)
                    applyEvent(engine, {0, K::PointerMove, e.finger, e.position, Key::None});
                applyEvent(engine, e);
                break;
            default:
                break;
        }
    }
}

void InputSystem::setPointerCapture(std::function<void(Vec2 screenPx)> onPress) {
    capture_ = std::move(onPress);
}

void InputSystem::deliverPointer() {
    Vec2 p = pointerPosition();
    if (captured()) {
        // A press begun on the game before the capture ends there without a click.
        if (GameObject* pressed = pressedObject_.get())
            for (UiItem* item : pressed->getComponents<UiItem>())
                if (item->isAlive() && item->isPressed()) item->simulateRelease(false);
        // Forgotten here so that a release after the capture does not reach this object.
        pressedObject_.reset();
        if (state_.pointerPressed()) {
            // Cleared below on the first tick without press, hold or release: a press in tick 10
            // that is lifted in tick 12 clears it in tick 13.
            captureHeld_ = true;
            // A copy: the capture may remove itself while it runs.
            if (auto onPress = capture_) onPress(p);
        }
        // Hidden up to and with the release of that press.
        if (!state_.pointerHeld() && !state_.pointerPressed() && !state_.pointerReleased())
            captureHeld_ = false;
        return;
    }
    if (state_.pointerPressed()) {
        pressedObject_.reset();
        // A press taken by the overlay leaves pressedObject_ empty, so its release reaches no game
        // object either.
        if (overlay_ && overlay_(p)) return;
        GameObject* hit = pick(p);
        if (!hit) return;
        pressedObject_ = hit;
        std::vector<Behaviour*> targets = hit->getComponents<Behaviour>();
        // The list was taken before the first call, and a handler may destroy or disable a later
        // behaviour, so each is checked just before its turn.
        for (Behaviour* b : targets)
            if (b->isAlive() && b->isActiveAndEnabled()) b->onPointerDown();
    }
    if (state_.pointerReleased()) {
        GameObject* pressed = pressedObject_.get();
        pressedObject_.reset();
        if (!pressed) return;
        // The release counts as over the object when the overlay does not take the point and pick
        // finds the same object again. Press a button, slide to its neighbour and lift: pick
        // returns the neighbour, and the button gets simulateRelease(false).
        bool over = !(overlay_ && overlay_(p)) && pick(p) == pressed;
        for (UiItem* item : pressed->getComponents<UiItem>())
            if (item->isAlive() && item->isPressed()) item->simulateRelease(over);
    }
}

}  // namespace engine
