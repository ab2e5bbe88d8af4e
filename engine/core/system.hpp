#pragma once
// Engine systems: modules (physics, input, render, tweens, routines, scenes ...) that take part
// in the fixed tick. Each hook is called once per tick at its place in the order documented in
// engine.hpp, in the order the systems were added.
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

    /// A behaviour stopped being active and enabled through deactivation or destruction; its
    /// routines end here.
    virtual void onBehaviourDeactivated(Behaviour&) {}
    /// An object or component was destroyed (hooks already run; memory still valid).
    virtual void onDestroyed(Object&) {}
};

}  // namespace engine
