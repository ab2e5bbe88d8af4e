#pragma once
// The engine: object table, scenes, systems and the fixed tick.
//
// Order of one tick:
//   1. Input systems (events, pointer, keys, application pause/focus/quit).
//   2. Physics systems (sync moved transforms, step by the scaled delta, deliver contacts).
//   3. start() for behaviours created since the last tick (deferred while inactive/disabled).
//   4. update() of enabled behaviours on active objects, in creation order.
//   5. Routine systems (next-frame routines, scheduler update segment).
//   6. Animation systems (clips, part animations, tweens).
//   7. lateUpdate(), then the late routine segment.
//   8. Render.
//   9. End-of-frame routines; expired delayed destroys; dead objects freed; scene changes.
//
// Lifetime: creating a tree runs awake (and onEnable when active) for every component before
// the creating call returns; awake of an object inactive in the hierarchy waits until it is
// first activated. Destroy marks the object dead at once (refs read null, find skips it), runs
// onDisable and onDestroy, and frees memory at the end of the tick. Destroying twice is harmless.
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/graveyard.hpp"
#include "engine/core/system.hpp"
#include "engine/core/time.hpp"

namespace engine {

struct EngineConfig {
    bool headless = true;
};

struct SceneInfo {
    SceneId id = 0;
    std::string name;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine made last and still alive; null when none. The one global entry point: systems
    /// are reached through it (findSystem<T>()).
    static Engine* current();

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }

    /// Runs one fixed tick (see the order above).
    void tick();
    /// When the running (or last) tick began, on the wall clock: work that spreads over frames
    /// counts the frame's earlier work against its budget.
    std::chrono::steady_clock::time_point tickStarted() const { return tickStarted_; }
    /// True while tick() runs.
    bool inTick() const { return inTick_; }
    /// The steps of a tick in their order (the list above), for timing them.
    enum class Phase {
        Input,
        Physics,
        Starts,
        Updates,
        Routines,
        Animate,
        LateUpdates,
        LateRoutines,
        Render,
        EndOfFrame,
        DelayedDestroys,
        Free,
        AfterFree,
        Count
    };
    static constexpr size_t kPhaseCount = static_cast<size_t>(Phase::Count);
    static const char* phaseName(Phase phase);
    using PhaseTimes = std::array<long long, kPhaseCount>;  // nanoseconds, by Phase
    /// Off by default. On, each tick reads the wall clock after each phase, and
    /// lastTickPhases() gives the last tick's phases (benchmarks: which step made a tick dear).
    void setPhaseTiming(bool on) { phaseTiming_ = on; }
    const PhaseTimes& lastTickPhases() const { return phaseNs_; }
    /// Runs n ticks.
    void runTicks(int n);

    // Systems ---------------------------------------------------------------------------
    /// Adds a system, found afterwards by its own type and, when it declares
    /// `using SystemInterface = Base;` (the SDK stand-ins do), by that interface too. Adding a
    /// second system under a type replaces the first in lookups (both keep running). Call it at
    /// start-up, outside the tick: the phases walk the system list.
    template <class T, class... A>
    T& addSystem(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *s;
        setSystemSlot(detail::systemSlot<T>(), s.get());
        if constexpr (requires { typename T::SystemInterface; })
            setSystemSlot(detail::systemSlot<typename T::SystemInterface>(),
                          static_cast<typename T::SystemInterface*>(s.get()));
        // The per-object hooks run for every object that goes, and few systems take them: only
        // those whose type overrides a hook are called for it (in the order they were added).
        if constexpr (!std::is_same_v<decltype(&T::onBehaviourDeactivated),
                                      void (System::*)(Behaviour&)>)
            deactivationWatchers_.push_back(s.get());
        if constexpr (!std::is_same_v<decltype(&T::onDestroyed), void (System::*)(Object&)>)
            destroyWatchers_.push_back(s.get());
        systems_.push_back(std::move(s));
        return ref;
    }
    /// The system registered as T (see addSystem); null when none was added.
    template <class T>
    T* system() const {
        return static_cast<T*>(systemAt(detail::systemSlot<T>()));
    }
    /// The system in a place of detail::systemSlot(); null when none.
    System* systemAt(size_t slot) const {
        return slot < systemSlots_.size() ? systemSlots_[slot] : nullptr;
    }

    // Engine-owned state -----------------------------------------------------------------
    /// State a module keeps behind static calls (a registry, a cache, a setting), made on first
    /// use and gone with the engine, so a new engine starts clean. See engineLocal().
    template <class T>
    T& local() {
        std::shared_ptr<void>& p = locals_[std::type_index(typeid(T))];
        if (!p) p = std::make_shared<T>();
        return *static_cast<T*>(p.get());
    }

    // Objects ---------------------------------------------------------------------------
    /// Destroys now (dead at once, memory freed at the end of the tick) or after `delay` scaled
    /// seconds. Null and already dead objects are ignored. Destroying a transform destroys its
    /// object; destroying a component removes only it. Safe inside every hook (contacts,
    /// routines, overlays, other destroy hooks): hooks run now, memory waits for the tick's end.
    void destroy(Object* obj, float delaySeconds = 0.f);
    /// The live object of a handle of this engine; null for the null handle and the dead.
    Object* resolve(ObjectHandle h) const {
        if (h.index == 0 || h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.ptr : nullptr;
    }
    /// Calls fn for each live behaviour in creation order; ones added meanwhile wait for the next
    /// call.
    void forEachBehaviour(const std::function<void(Behaviour&)>& fn) const;
    /// Every live game object, in creation order (inactive included).
    std::vector<GameObject*> allObjects() const;
    /// Root objects of a scene in sibling order.
    std::vector<GameObject*> rootObjects(SceneId scene) const;
    /// First active object of that name; "a/b" walks a path from a root ("/a/b" anchors it).
    GameObject* find(std::string_view nameOrPath) const;
    /// Every live object with that tag (active or not).
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    /// Moves a root object (re-parented to the root when needed) into the persistent scene.
    void dontDestroyOnLoad(GameObject* go);
    /// Moves on whenever an object or component is made or dies, an object changes parent or
    /// sibling place, or an object's active state in the hierarchy changes: what was found by
    /// walking the hierarchy still holds while it reads the same. Never the same in two engines
    /// of one process, so a cache may be keyed on it alone.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    // Scenes ----------------------------------------------------------------------------
    SceneId activeScene() const { return activeScene_; }
    const std::string& sceneName(SceneId id) const;
    const std::string& activeSceneName() const { return sceneName(activeScene_); }
    /// Creates a new empty scene and makes it active.
    SceneId createScene(std::string name);
    /// Destroys every object of every scene but the persistent one and forgets those scenes.
    void unloadAllScenes();
    void setActiveScene(SceneId id);
    const std::vector<SceneInfo>& scenes() const { return scenes_; }

    // Application hooks -----------------------------------------------------------------
    void sendApplicationPause(bool paused);
    void sendApplicationFocus(bool focused);
    /// Sends the quit hook to every behaviour; from then on applicationQuitting() is true.
    void sendApplicationQuit();
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// True once the quit hook went out or the engine began tearing down: code that would make
    /// new objects (lazy singletons) must not.
    bool applicationQuitting() const { return quitting_; }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    friend class Object;
    friend class TreeBuilder;  // engine/scene builds template and scene trees without hooks

    struct Slot {
        Object* ptr = nullptr;
        uint32_t generation = 1;
    };
    struct DelayedDestroy {
        ObjectHandle handle;
        double at;
    };

    void setSystemSlot(size_t slot, System* s);
    void hierarchyChanged();
    /// Adds an object to the table; called by Object's constructor.
    ObjectHandle registerObject(Object* obj);
    /// Releases the slot of an object deleted outside the engine (never attached, teardown).
    /// Callers of this and of retireObject move the hierarchy version themselves, once for all
    /// the objects they let go.
    void forgetObject(ObjectHandle h);
    /// The slot of an object that just died: refs read null from now on, and the slot stays
    /// reserved until freeDead releases the memory. Returns the dead handle to queue.
    ObjectHandle retireObject(Object& obj);
    /// Makes an empty active object (with its transform) under `parent` (local identity), or at
    /// the root of `scene` (0: the active scene). No hooks run.
    GameObject* createObject(std::string name, SceneId scene = 0, Transform* parent = nullptr);
    /// Runs awake/onEnable for a freshly built tree (root active state decides).
    void activateNewTree(GameObject* root);
    /// Attaches a component without running any hook; null for Transform or uncreatable types.
    Component* buildComponent(GameObject* go, const TypeInfo& type);
    /// Notifies systems that a behaviour stopped being active (routines end).
    void notifyBehaviourDeactivated(Behaviour& b);
    void addToUpdateList(Behaviour* b);
    void attachRoot(GameObject* go, SceneId scene);
    void detachRoot(GameObject* go);
    void moveToScene(GameObject* go, SceneId scene);
    void awakeAndEnable(GameObject* go);
    void disableBehaviours(GameObject* go);
    void destroyNow(Object* obj);
    void destroyTree(GameObject* go);
    /// The destroy hooks of an object that just died, for its components but those that ended
    /// before it.
    void runDestroyHooks(GameObject& go, const std::vector<const Component*>& endedBefore);
    /// The destroy hooks of one behaviour (disable, routines end, destroy) and its update slot.
    void endBehaviour(Behaviour& b);
    /// Frees the dead queued this tick, and deletes dead game objects, at most kDeletedPerTick
    /// of them unless `all` (teardown).
    void freeDead(bool all = false);
    void runStarts();
    void runUpdates(bool late);
    void processDelayedDestroys();

    // First, so it goes last: objects and systems read it while they are torn down.
    std::unordered_map<std::type_index, std::shared_ptr<void>> locals_;
    EngineConfig config_;
    Time time_;
    std::vector<std::unique_ptr<System>> systems_;
    std::vector<System*> systemSlots_;  // by detail::systemSlot(); null where none
    std::vector<System*> deactivationWatchers_, destroyWatchers_;  // see addSystem

    uint64_t hierarchyVersion_;
    std::vector<Slot> slots_{1};  // slot 0 is the null handle
    std::vector<uint32_t> freeSlots_;
    // Handles of the dead (objects and components destroyed on their own), queued at death;
    // their slots stay reserved so that freeDead finds exactly these and frees nothing else.
    struct Dead {
        ObjectHandle handle;  // the slot, reserved until freed
        Object* object = nullptr;
        bool gameObject = false;
    };
    std::vector<Dead> pendingFree_;
    std::vector<Dead> freeing_;  // spare storage for the queue
    // Spare lists for destroyTree, which hooks may enter again: a world's return destroys
    // hundreds of trees in one tick, and each would otherwise grow lists of its own.
    std::vector<std::vector<GameObject*>> spareLists_;
    std::vector<GameObject*> walkStack_;  // destroyTree's walk of a tree, empty between walks
    // Creation order; live and dead-not-yet-freed, null where freed until the next compaction.
    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t freedObjects_ = 0;  // null entries in objects_
    // Dead game objects out of the table and the creation order, not yet deleted: a mass death
    // (a world's return frees over a thousand) is deleted over the next ticks, oldest first.
    // Nothing reaches them: their handles are retired and their trees unlinked.
    Graveyard<GameObject> graveyard_;
    std::vector<Behaviour*> behaviours_;  // creation order; null where destroyed
    // Beside behaviours_: the hooks found empty, read without touching the behaviour itself.
    std::vector<uint8_t> inertHooks_;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<DelayedDestroy> delayed_;

    std::vector<SceneInfo> scenes_;
    // A scene's roots in the order they came; a removed root leaves a hole (null) until holes
    // are half the list, so unloading n roots is not n erases from the middle.
    struct RootList {
        std::vector<GameObject*> list;
        size_t holes = 0;
    };
    std::unordered_map<SceneId, RootList> roots_;
    void addRoot(GameObject* go, SceneId scene);
    SceneId activeScene_ = 0;
    SceneId nextSceneId_ = 2;
    bool quitRequested_ = false;
    bool quitting_ = false;
    std::chrono::steady_clock::time_point tickStarted_{};
    bool inTick_ = false;  // tick() and the engine's teardown must not run inside a tick
    bool phaseTiming_ = false;
    PhaseTimes phaseNs_{};
    int compactBehaviours_ = 0;
};

/// Shorthand for Engine::current()->destroy(obj, delay); no-op without an engine.
void destroy(Object* obj, float delaySeconds = 0.f);

/// The current engine's T; with no engine (tools, tests without one) one instance for the
/// process, which no engine ever sees.
template <class T>
T& engineLocal() {
    if (Engine* e = Engine::current()) return e->local<T>();
    static T processWide;
    return processWide;
}

}  // namespace engine
