/*
 * Turns named axes, named buttons and mouse button numbers into queries on the engine's input
 * system. The button methods differ only in the Edge they pass to the shared button and mouse
 * helpers, which pick the matching key or pointer query. getAxisRaw reads held keys directly,
 * while getAxis eases a remembered value towards that raw reading. The remembered values live in
 * one static map keyed by axis name, so all callers of an axis share them.
 */
#include "utility/Platform/InputAxes.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"

namespace Wyvrel::WyvrelCommon::Platform {

namespace {
struct AxisKeys {
    std::vector<engine::Key> negative, positive;
};

const AxisKeys& axisKeys(std::string_view name) {
    // The transparent comparator lets find take a string_view without building a std::string.
    static const std::map<std::string, AxisKeys, std::less<>> axes{
        {"Horizontal", {{engine::Key::Left, engine::Key::A}, {engine::Key::Right, engine::Key::D}}},
        {"Vertical", {{engine::Key::Down, engine::Key::S}, {engine::Key::Up, engine::Key::W}}},
    };
    auto it = axes.find(name);
    if (it == axes.end()) throw std::invalid_argument("Input axis " + std::string(name) + " is not set up");
    return it->second;
}

enum class Edge { Held, Down, Up };

bool keyState(const engine::InputSystem& in, engine::Key k, Edge e) {
    switch (e) {
        case Edge::Held: return in.keyHeld(k);
        case Edge::Down: return in.keyPressed(k);
        case Edge::Up: return in.keyReleased(k);
    }
    return false;
}

bool pointerState(const engine::InputSystem& in, Edge e) {
    switch (e) {
        case Edge::Held: return in.pointerHeld();
        case Edge::Down: return in.pointerPressed();
        case Edge::Up: return in.pointerReleased();
    }
    return false;
}

bool button(std::string_view name, Edge e) {
    static const std::map<std::string, engine::Key, std::less<>> keys{
        {"Jump", engine::Key::Space}, {"Submit", engine::Key::Return}, {"Cancel", engine::Key::Escape}};
    const bool pointer = name == "Fire1";
    auto it = keys.find(name);
    // Names are checked before the input system is looked up, so an unknown name throws even when
    // there is no system.
    if (!pointer && it == keys.end())
        throw std::invalid_argument("Input button " + std::string(name) + " is not set up");
    const engine::InputSystem* in = engine::findSystem<engine::InputSystem>();
    if (!in) return false;
    return pointer ? pointerState(*in, e) : keyState(*in, it->second, e);
}

bool mouse(int b, Edge e) {
    if (b < 0 || b > 2) throw std::invalid_argument("Mouse button " + std::to_string(b) + " does not exist");
    const engine::InputSystem* in = engine::findSystem<engine::InputSystem>();
    // Buttons 1 and 2 pass the range check but read as false.
    return b == 0 && in && pointerState(*in, e);
}

struct Smoothed {
    const engine::Engine* engine = nullptr;
    float value = 0.f;
    int frame = -1;
};
}  // namespace

float InputAxes::getAxisRaw(std::string_view name) {
    const AxisKeys& keys = axisKeys(name);
    const engine::InputSystem* in = engine::findSystem<engine::InputSystem>();
    if (!in) return 0.f;
    auto any = [&](const std::vector<engine::Key>& ks) {
        return std::any_of(ks.begin(), ks.end(), [&](engine::Key k) { return in->keyHeld(k); });
    };
    // Opposite keys held together cancel to 0.
    return (any(keys.positive) ? 1.f : 0.f) - (any(keys.negative) ? 1.f : 0.f);
}

float InputAxes::getAxis(std::string_view name) {
    constexpr float kUnitsPerSecond = 3.f;
    static std::map<std::string, Smoothed, std::less<>> states;
    // Runs first because it throws on unknown names, which keeps them out of the states map.
    const float raw = getAxisRaw(name);
    engine::Engine* e = engine::Engine::current();
    if (!e) return 0.f;
    auto it = states.find(name);
    if (it == states.end()) it = states.emplace(std::string(name), Smoothed{}).first;
    Smoothed& s = it->second;
    // Resets value to 0 and frame to -1, the mark for "not read yet".
    if (s.engine != e) s = Smoothed{e};  // a new engine starts at rest
    const int frame = e->time().frameCount();
    // The first read counts as one tick, and a second read in the same frame counts as none, so
    // repeated reads return the same value. A read three frames after the last takes three steps,
    // all sized by the current frame's delta.
    const int ticks = s.frame < 0 ? 1 : std::max(0, frame - s.frame);
    s.frame = frame;
    // With a delta of 0.02 the step is 0.06, so going from 0 to 1 takes 17 ticks.
    const float step = kUnitsPerSecond * e->time().unscaledDeltaTime();
    for (int i = 0; i < ticks && s.value != raw; ++i) {
        // A negative product means opposite signs: at 0.5 with raw -1, the value drops to 0 and
        // then steps to -0.06 in the same tick.
        if (raw != 0.f && s.value * raw < 0.f) s.value = 0.f;
        // min and max stop the step at raw exactly, which lets the loop's inequality test end it.
        s.value = s.value < raw ? std::min(raw, s.value + step) : std::max(raw, s.value - step);
    }
    return s.value;
}

bool InputAxes::getButton(std::string_view name) {
    return button(name, Edge::Held);
}
bool InputAxes::getButtonDown(std::string_view name) {
    return button(name, Edge::Down);
}
bool InputAxes::getButtonUp(std::string_view name) {
    return button(name, Edge::Up);
}
bool InputAxes::getMouseButton(int b) {
    return mouse(b, Edge::Held);
}
bool InputAxes::getMouseButtonDown(int b) {
    return mouse(b, Edge::Down);
}
bool InputAxes::getMouseButtonUp(int b) {
    return mouse(b, Edge::Up);
}

}  // namespace Wyvrel::WyvrelCommon::Platform
