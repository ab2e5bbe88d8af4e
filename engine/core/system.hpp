#pragma once
// Engine systems: modules (physics, input, render, tweens, routines, scenes ...) that take part
// in the fixed tick. Each hook is called once per tick at its place in the order documented in
// engine.hpp, in the order the systems were added.
//
// A system is reached one way: through the engine that owns it, as engine.system<T>() or, from
// code without the engine at hand, findSystem<T>() (the current engine's).
#include <cstddef>

namespace engine {

class Engine;
class GameObject;
class Behaviour;
class Object;

class System {
public:
    virtual ~System() = default;

    virtual void onInput(Engine&) {}         // 1: poll events, pointer and keys
    virtual void onPhysics(Engine&) {}       // 2: sync, step, contacts
    virtual void onRoutines(Engine&) {}      // 5: routines waiting for the next frame
    virtual void onAnimate(Engine&) {}       // 6: clips, part animations, tweens
    virtual void onLateRoutines(Engine&) {}  // 7: after late update
    virtual void onRender(Engine&) {}        // 8
    virtual void onEndOfFrame(Engine&) {
    }                                     // 9: end-of-frame routines, before dead objects are freed
    virtual void onAfterFree(Engine&) {}  // 9: after dead objects are freed (scene changes)

    // The two per-object hooks reach only the systems whose type overrides them (addSystem
    // sees that), so a system that takes neither costs nothing when objects go.
    /// A behaviour stopped being active and enabled through deactivation or destruction; its
    /// routines end here.
    virtual void onBehaviourDeactivated(Behaviour&) {}
    /// An object or component was destroyed (hooks already run; memory still valid).
    virtual void onDestroyed(Object&) {}
};

namespace detail {
/// A new place in every engine's table of systems by type; see systemSlot().
size_t nextSystemSlot();
/// The place of type T in every engine's table of systems by type: a lookup is an index, where a
/// hash of the type's name showed in hot paths that ask for a system per call.
template <class T>
size_t systemSlot() {
    static const size_t slot = nextSystemSlot();
    return slot;
}
System* findSystem(size_t slot);
}  // namespace detail

/// The current engine's system registered as T: its own type, or the interface it declares
/// (`using SystemInterface = AdService;`, see Engine::addSystem). Null without an engine or
/// without such a system.
template <class T>
T* findSystem() {
    return static_cast<T*>(detail::findSystem(detail::systemSlot<T>()));
}

}  // namespace engine
