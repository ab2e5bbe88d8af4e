/*
 * Owns the game objects, scenes and systems and runs the fixed tick that drives them. Objects are
 * named by handles of slot index plus generation, so a new generation makes older handles stale.
 * createObject links an object to a parent or a scene's root list; activateNewTree then runs awake
 * and onEnable, runStarts runs start, and runUpdates the per-tick hooks. Destruction is split:
 * destroyNow marks objects dead and runs their hooks at once, while freeDead, near the end of the
 * tick, recycles slots and deletes objects in bounded batches. The behaviour list keeps empty
 * entries until freeDead closes them.
 */
#include "engine/core/engine.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <span>

#include "engine/core/log.hpp"
#include "engine/core/slot_index.hpp"

namespace engine {
namespace {
Engine* gCurrent = nullptr;
// One counter for every engine of the process: a handle kept past its engine can never match a
// slot of a later engine, even one that reuses the same index.
std::atomic<uint32_t> gNextGeneration{1};
// Relaxed order is enough: callers need distinct numbers, not ordering with other memory.
uint32_t nextObjectGeneration() {
    return gNextGeneration.fetch_add(1, std::memory_order_relaxed);
}
const std::string kEmpty;
// One clock for every engine of the process: a version read from one never comes up in another.
uint64_t gHierarchyClock = 0;
// Dead game objects deleted in one tick at most; the rest wait for the next ticks.
constexpr size_t kDeletedPerTick = 256;
}  // namespace

void Engine::hierarchyChanged() {
    hierarchyVersion_ = ++gHierarchyClock;
}

// The newest engine becomes the current one. The persistent scene is entered directly, without
// createScene, so it does not become the active scene.
Engine::Engine(EngineConfig config) : config_(config), hierarchyVersion_(++gHierarchyClock) {
    gCurrent = this;
    scenes_.push_back({kPersistentScene, "DontDestroyOnLoad"});
}

// The order matters. Roots are destroyed from copied lists, since hooks and detachRoot edit the
// originals; freeDead(true) then deletes the whole graveyard instead of one batch. The slot table
// and watcher lists hold raw System pointers, so they are emptied before systems_ lets go of the
// systems.
Engine::~Engine() {
    quitting_ = true;
    ENGINE_ASSERT(!inTick_);  // a hook deleting its own engine
    // Objects go first, with their hooks, while the systems they unregister from still exist.
    for (auto& info : std::vector<SceneInfo>(scenes_))
        for (GameObject* go : rootObjects(info.id))
            destroyNow(go);
    freeDead(true);
    systemSlots_.clear();
    deactivationWatchers_.clear();
    destroyWatchers_.clear();
    systems_.clear();
    // An engine made later may have taken over the pointer, and it must stay current.
    if (gCurrent == this) gCurrent = nullptr;
}

Engine* Engine::current() {
    return gCurrent;
}

size_t detail::nextSystemSlot() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1);
}

System* detail::findSystem(size_t slot) {
    return gCurrent ? gCurrent->systemAt(slot) : nullptr;
}

void Engine::setSystemSlot(size_t slot, System* s) {
    // The table grows to fit: with size 2, storing at slot 5 resizes it to 6 and leaves slots 2 to
    // 4 null.
    if (slot >= systemSlots_.size()) systemSlots_.resize(slot + 1);
    systemSlots_[slot] = s;
}

ObjectHandle Engine::registerObject(Object* obj) {
    const uint32_t index = takeSlot(slots_, freeSlots_);
    slots_[index].ptr = obj;
    slots_[index].generation = nextObjectGeneration();
    hierarchyChanged();
    return {index, slots_[index].generation};
}

// Gives the slot back at once, unlike retireObject. This suits components that die with their
// owner, as freeDead never looks them up by handle. The generation changes before the index is
// reused, so old handles stay stale.
void Engine::forgetObject(ObjectHandle h) {
    ENGINE_CHECK_OR_RETURN(h.index != 0 && h.index < slots_.size(), LogModule::Core,
                           "forgetObject: no such slot");
    Slot& s = slots_[h.index];
    ENGINE_CHECK_OR_RETURN(s.generation == h.generation, LogModule::Core,
                           "forgetObject: stale handle");
    s.ptr = nullptr;
    s.generation = nextObjectGeneration();
    freeSlots_.push_back(h.index);
}

// Makes old handles stale but keeps the slot and its pointer occupied until freeDead. If an object
// at index 7 goes from generation 40 to 52, handle {7, 40} stops matching at once, while the
// returned {7, 52} lets freeDead check that the slot still holds this object. The object's own
// handle_ keeps the old value, and a null result means it must not be queued.
inline ObjectHandle Engine::retireObject(Object& obj) {
    const ObjectHandle h = obj.handle_;
    ENGINE_CHECK_OR_RETURN(h.index != 0 && h.index < slots_.size(), LogModule::Core,
                           "retireObject: no such slot", {});
    Slot& s = slots_[h.index];
    ENGINE_CHECK_OR_RETURN(s.generation == h.generation && s.ptr == &obj, LogModule::Core,
                           "retireObject: the slot holds another object", {});
    s.generation = nextObjectGeneration();
    return {h.index, s.generation};
}

// Builds the object with its transform and links it in, but runs no behaviour hooks;
// activateNewTree works out its activity and does that.
GameObject* Engine::createObject(std::string name, SceneId scene, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = go.get();
    raw->name_ = std::move(name);
    // The index this object gets in objects_ when pushed below; freeDead uses it to find the
    // owning pointer without a search.
    raw->order_ = objects_.size();
    auto t = std::unique_ptr<Component>(new Transform());
    raw->transform_ = static_cast<Transform*>(raw->attach(std::move(t)));
    // Scene 0 stands for the active scene, made on demand. A live parent overrides the choice
    // further down, because a child shares its parent's scene.
    if (scene == 0) {
        if (activeScene_ == 0) createScene("Untitled");
        scene = activeScene_;
    }
    raw->scene_ = scene;
    if (parent && parent->gameObject().alive_) {
        raw->scene_ = parent->gameObject().scene_;
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    } else {
        addRoot(raw, scene);
    }
    objects_.push_back(std::move(go));
    return raw;
}

void Engine::addToUpdateList(Behaviour* b) {
    // behaviours_ and inertHooks_ are parallel arrays indexed by updateSlot_, so an entry must be
    // added, cleared and moved in both together.
    b->updateSlot_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(b);
    inertHooks_.push_back(0);
    pendingStart_.emplace_back(b);
}

void Engine::attachRoot(GameObject* go, SceneId scene) {
    if (scene == 0) scene = activeScene_;
    go->scene_ = scene;
    addRoot(go, scene);
}

void Engine::addRoot(GameObject* go, SceneId scene) {
    auto& v = roots_[scene].list;
    go->rootSlot_ = v.size();
    v.push_back(go);
}

// Leaves a hole instead of shifting the list, which keeps the order and makes most removals cheap.
// Once holes reach half the entries the list is packed: with 6 roots, the first two removals
// return early (2 and 4 are below 6), and the third (6) erases the nulls and renumbers the other
// three.
void Engine::detachRoot(GameObject* go) {
    const size_t slot = go->rootSlot_;
    go->rootSlot_ = static_cast<size_t>(-1);
    auto it = roots_.find(go->scene_);
    if (it == roots_.end()) return;
    RootList& roots = it->second;
    auto& v = roots.list;
    // An object that is not in the list has the slot value -1 cast to size_t, which exceeds the
    // size and ends here.
    if (slot >= v.size() || v[slot] != go) return;
    v[slot] = nullptr;
    if (++roots.holes * 2 < v.size()) return;
    std::erase(v, nullptr);
    roots.holes = 0;
    for (size_t i = 0; i < v.size(); ++i)
        v[i]->rootSlot_ = i;
}

void Engine::moveToScene(GameObject* go, SceneId scene) {
    go->scene_ = scene;
    for (Transform* c : go->transform().children())
        moveToScene(&c->gameObject(), scene);
}

void Engine::awakeAndEnable(GameObject* go) {
    // By index: hooks may add components (appended) or destroy some (only marked dead here).
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (!c->alive_ || !c->isBehaviour()) continue;
        auto* b = static_cast<Behaviour*>(c);
        // Tested again for each component, since a hook of an earlier one may have deactivated or
        // destroyed the object.
        if (!go->activeInHierarchy_ || !go->alive_) return;
        if (!b->awoken_) {
            // Set before the call, so a nested pass over the same object cannot run awake twice.
            b->awoken_ = true;
            b->awake();
        }
        // awake() may have disabled or destroyed the behaviour, or already enabled it through
        // setEnabled, so everything is read afresh and enabledState_ prevents a second onEnable.
        if (b->alive_ && b->enabled_ && !b->enabledState_ && go->activeInHierarchy_) {
            b->enabledState_ = true;
            b->onEnable();
        }
    }
}

void Engine::disableBehaviours(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (!c->alive_ || !c->isBehaviour()) continue;
        auto* b = static_cast<Behaviour*>(c);
        if (b->enabledState_) {
            b->enabledState_ = false;
            b->onDisable();
        }
        // Watchers hear of every live behaviour here, even one that was already disabled and so
        // got no onDisable.
        notifyBehaviourDeactivated(*b);
    }
}

void Engine::notifyBehaviourDeactivated(Behaviour& b) {
    for (System* s : deactivationWatchers_)
        s->onBehaviourDeactivated(b);
}

void Engine::activateNewTree(GameObject* root) {
    if (!root || !root->isAlive()) return;
    hierarchyChanged();
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        Transform* p = g->transform().parent();
        // Relies on parents being visited first: the parent's value must be final before a child
        // combines it with its own flag.
        g->activeInHierarchy_ = g->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
        order.push_back(g);
        // Pushed in reverse so that they pop in order: a root with children A and B gives root, A,
        // everything below A, then B.
        auto& kids = g->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    // Hooks may destroy or deactivate objects later in the order, so each one is looked up again
    // through its Ref, and its activity reread, just before its turn.
    std::vector<Ref<GameObject>> refs(order.begin(), order.end());
    for (auto& r : refs)
        if (GameObject* g = r.get(); g && g->activeInHierarchy_) awakeAndEnable(g);
}

Component* Engine::buildComponent(GameObject* go, const TypeInfo& type) {
    // Refuses types without a factory, and Transform, which createObject has already attached.
    if (!type.create || &type == &Transform::staticType()) return nullptr;
    return go->attach(type.create());
}

void Engine::destroy(Object* obj, float delaySeconds) {
    if (!obj || !obj->alive_) return;
    // An object of another (older) engine: its slot is not in this table.
    ENGINE_ASSERT(resolve(obj->handle_) == obj);
    // Zero and negative delays fall through and destroy within this call.
    if (delaySeconds > 0.f) {
        // Stores the handle, not the pointer, so an object that dies sooner is not touched when
        // its time comes. At time 10, a delay of 2 gives a due time of 12.
        delayed_.push_back({obj->handle_, time_.time() + delaySeconds});
        return;
    }
    destroyNow(obj);
}

void destroy(Object* obj, float delaySeconds) {
    if (Engine* e = Engine::current()) e->destroy(obj, delaySeconds);
}

void Engine::destroyNow(Object* obj) {
    if (!obj || !obj->alive_) return;
    if (obj->gameObject_) {
        destroyTree(static_cast<GameObject*>(obj));
        return;
    }
    auto* c = static_cast<Component*>(obj);
    // A transform cannot go alone: its object and all descendants die with it.
    if (c->type().isA(Transform::staticType())) {
        destroyTree(&c->gameObject());
        return;
    }
    // Marked dead and queued before any hook runs, so a hook that destroys the same component
    // again stops at the first check and nothing is queued twice.
    c->alive_ = false;
    hierarchyChanged();
    // Its owner lives on, so it is freed on its own.
    if (ObjectHandle dead = retireObject(*c); !dead.isNull())
        pendingFree_.push_back({dead, c, false});
    if (c->isBehaviour()) endBehaviour(*static_cast<Behaviour*>(c));
    for (System* s : destroyWatchers_)
        s->onDestroyed(*c);
}

// Works in passes: collect the subtree, mark all of it dead, unlink the root, then run the hooks.
// Every hook thus sees the whole tree dead while its memory is still readable, as deletion waits
// for freeDead.
void Engine::destroyTree(GameObject* root) {
    // Hooks may destroy other trees and so re-enter this method; each call takes a list of its
    // own, and returned lists keep their storage for later calls.
    auto take = [this] {
        std::vector<GameObject*> v;
        if (!spareLists_.empty()) {
            v = std::move(spareLists_.back());
            spareLists_.pop_back();
        }
        return v;
    };
    auto giveBack = [this](std::vector<GameObject*>& v) {
        v.clear();
        spareLists_.push_back(std::move(v));
    };
    std::vector<GameObject*> subtree = take();
    // No hook runs during the walk, so its stack is never wanted twice at once.
    std::vector<GameObject*>& stack = walkStack_;
    stack.push_back(root);
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (!g->alive_) continue;
        subtree.push_back(g);
        for (Transform* t : g->transform().children())
            stack.push_back(&t->gameObject());
    }
    // Dead at once: refs read null and find skips them before any hook runs. Each object is
    // queued; its components go with it, so their slots are free already. Components that died
    // on their own earlier (rare) have had their hooks and are left out.
    hierarchyChanged();
    // A component destroyed on its own stays in components_ until freeDead. It has to be noted
    // now, because after the loop below every component reads dead and the two kinds look alike.
    std::vector<const Component*> endedBefore;
    for (GameObject* g : subtree) {
        g->alive_ = false;
        if (ObjectHandle dead = retireObject(*g); !dead.isNull())
            pendingFree_.push_back({dead, g, true});
        for (auto& c : g->components_) {
            if (!c->alive_) {
                endedBefore.push_back(c.get());
                continue;
            }
            c->alive_ = false;
            forgetObject(c->handle_);
        }
    }
    // Only the root is cut loose. Links inside the subtree stay readable for the hooks and are
    // cleared in freeDead.
    if (Transform* p = root->transform().parent()) {
        auto& kids = p->children_;
        kids.erase(std::remove(kids.begin(), kids.end(), &root->transform()), kids.end());
        root->transform().parent_ = nullptr;
    } else {
        detachRoot(root);
    }
    // Parents come before their children, but later siblings come first, since the walk pops what
    // was pushed last: children A and B give root, B, A.
    for (GameObject* g : subtree)
        runDestroyHooks(*g, endedBefore);
    giveBack(subtree);
}

void Engine::endBehaviour(Behaviour& b) {
    // Hooks stay paired: onDisable runs only after an unmatched onEnable, and onDestroy further
    // down only if awake ran.
    if (b.enabledState_) {
        b.enabledState_ = false;
        b.onDisable();
    }
    notifyBehaviourDeactivated(b);
    if (b.awoken_) b.onDestroy();
    if (b.updateSlot_ >= 0) {
        const auto slot = static_cast<size_t>(b.updateSlot_);
        ENGINE_ASSERT(slot < behaviours_.size() && behaviours_[slot] == &b);
        if (slot < behaviours_.size() && behaviours_[slot] == &b) {
            // Nulled rather than erased, because runUpdates or forEachBehaviour may be walking the
            // list by index. Setting both inert bits lets runUpdates skip the entry without
            // reading the pointer.
            behaviours_[slot] = nullptr;
            inertHooks_[slot] = Behaviour::kInertUpdate | Behaviour::kInertLateUpdate;
        }
    }
    ++compactBehaviours_;
}

void Engine::runDestroyHooks(GameObject& go, const std::vector<const Component*>& endedBefore) {
    // Skips the search in the usual case, where no component died ahead of its object.
    const bool someEnded = !endedBefore.empty();
    auto ended = [&](const Component* c) {
        return someEnded &&
               std::find(endedBefore.begin(), endedBefore.end(), c) != endedBefore.end();
    };
    // All behaviours finish their hooks before any watcher hears of a component, and the object
    // itself is reported last.
    for (auto& c : go.components_)
        if (c->isBehaviour() && !ended(c.get()))
            endBehaviour(*static_cast<Behaviour*>(c.get()));
    // Systems are added outside the tick only, so the list holds still through the hooks.
    const std::span<System* const> watchers(destroyWatchers_);
    if (watchers.empty()) return;
    for (auto& c : go.components_)
        if (!ended(c.get()))
            for (System* s : watchers)
                s->onDestroyed(*c);
    for (System* s : watchers)
        s->onDestroyed(go);
}

void Engine::freeDead(bool all) {
    if (pendingFree_.empty() && !compactBehaviours_ && graveyard_.empty()) return;
    // The queue's storage is kept from tick to tick; destructors may queue more meanwhile.
    std::vector<Dead> dead;
    // After the two swaps, dead holds the queued entries and pendingFree_ has the spare storage,
    // so whatever is queued from here on waits for the next call.
    dead.swap(freeing_);
    dead.swap(pendingFree_);
    for (Dead& d : dead) {
        const ObjectHandle h = d.handle;
        ENGINE_ASSERT(h.index < slots_.size() && slots_[h.index].generation == h.generation &&
                      slots_[h.index].ptr == d.object);
        if (h.index >= slots_.size() || slots_[h.index].generation != h.generation ||
            slots_[h.index].ptr != d.object) {
            d.object = nullptr;  // not ours to free
            continue;
        }
        Slot& slot = slots_[h.index];
        slot.ptr = nullptr;
        slot.generation = nextObjectGeneration();
        freeSlots_.push_back(h.index);
        if (d.gameObject) continue;
        // A component destroyed on its own leaves its owner, unless the owner died too (it goes
        // with the owner; no game object is deleted before this loop ends, so it is readable).
        auto* c = static_cast<Component*>(d.object);
        if (c->owner_->alive_)
            std::erase_if(c->owner_->components_,
                          [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Unlinked before any is deleted (the graveyard deletes later), so no destructor walks a
    // freed parent.
    for (const Dead& d : dead) {
        if (!d.gameObject || !d.object) continue;
        auto* go = static_cast<GameObject*>(d.object);
        go->transform_->parent_ = nullptr;
        go->transform_->children_.clear();
        ENGINE_ASSERT(go->order_ < objects_.size() && objects_[go->order_].get() == go);
        if (go->order_ >= objects_.size() || objects_[go->order_].get() != go) continue;
        // The move leaves a null in objects_ and shifts nothing, so other order_ values stay
        // right; walks over objects_ must therefore test each pointer.
        graveyard_.add(std::move(objects_[go->order_]));
        ++freedObjects_;
    }
    dead.clear();
    // The larger storage stays with the queue, which a mass death fills in one call.
    if (pendingFree_.empty() && dead.capacity() > pendingFree_.capacity()) pendingFree_.swap(dead);
    freeing_.swap(dead);
    // Deleting is most of a mass death's cost; spread it so no tick carries it all. Destructors
    // only queue what they kill for the next call.
    graveyard_.free(all ? graveyard_.size() : kDeletedPerTick);
    // Freed entries leave holes in the creation order; close them once they are many.
    if (freedObjects_ > 64 && freedObjects_ * 2 > objects_.size()) {
        // Both limits must be passed: 100 holes among 150 entries are closed, but 100 among 300
        // stay, and so do 60 among 80. Since entries move, every order_ is rewritten.
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return !p; });
        for (size_t i = 0; i < objects_.size(); ++i)
            objects_[i]->order_ = i;
        freedObjects_ = 0;
    }
    if (compactBehaviours_) {
        // Slides live entries down over the nulls in their old order: [A, null, B] becomes [A, B],
        // and B's updateSlot_ goes from 2 to 1.
        size_t kept = 0;
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            if (!behaviours_[i]) continue;
            behaviours_[kept] = behaviours_[i];
            inertHooks_[kept] = inertHooks_[i];
            behaviours_[kept]->updateSlot_ = static_cast<int>(kept);
            ++kept;
        }
        behaviours_.resize(kept);
        inertHooks_.resize(kept);
        compactBehaviours_ = 0;
    }
}

std::vector<GameObject*> Engine::allObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& go : objects_)
        if (go && go->alive_) out.push_back(go.get());
    return out;
}

// Returns a copy without holes or dead objects, so callers can destroy the roots while looping
// over it.
std::vector<GameObject*> Engine::rootObjects(SceneId scene) const {
    auto it = roots_.find(scene);
    if (it == roots_.end()) return {};
    std::vector<GameObject*> out;
    for (GameObject* g : it->second.list)
        if (g && g->alive_) out.push_back(g);
    return out;
}

GameObject* Engine::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    bool anchored = path.front() == '/';
    // "/Ship/Gun/Tip" is anchored and splits into first "Ship" and rest "Gun/Tip"; the slash
    // limits the first name to objects without a parent.
    if (anchored) path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Creation order decides between equal names. When the rest of the path fails under one match,
    // or ends at an inactive object, the next object with that name is tried.
    for (auto& up : objects_) {
        GameObject* go = up.get();
        if (!go || !go->alive_ || !go->activeInHierarchy_ || go->scene_ == 0 || go->name_ != first)
            continue;
        if (anchored && go->transform_->parent()) continue;
        if (rest.empty()) return go;
        Transform* t = go->transform_->find(rest);
        if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
    }
    return nullptr;
}

// Unlike find, this includes inactive objects.
std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& go : objects_)
        if (go && go->alive_ && go->scene_ != 0 && go->tag_ == tag) out.push_back(go.get());
    return out;
}

void Engine::dontDestroyOnLoad(GameObject* go) {
    if (!go || !go->alive_) return;
    // Only parentless objects sit in a scene's root list, so a child leaves its parent first.
    if (go->transform_->parent()) go->transform_->setParent(nullptr, true);
    if (go->scene_ == kPersistentScene) return;
    // Must come before moveToScene: detachRoot finds the list through go->scene_, which
    // moveToScene overwrites.
    detachRoot(go);
    moveToScene(go, kPersistentScene);
    addRoot(go, kPersistentScene);
}

const std::string& Engine::sceneName(SceneId id) const {
    for (auto& s : scenes_)
        if (s.id == id) return s.name;
    return kEmpty;
}

// The new scene becomes active and the level load time restarts from now; scenes made earlier stay
// loaded.
SceneId Engine::createScene(std::string name) {
    SceneId id = nextSceneId_++;
    scenes_.push_back({id, std::move(name)});
    roots_[id];
    activeScene_ = id;
    time_.levelLoadTime_ = time_.time_;
    return id;
}

// An unknown id leaves the active scene as it was.
void Engine::setActiveScene(SceneId id) {
    for (auto& s : scenes_)
        if (s.id == id) activeScene_ = id;
}

void Engine::unloadAllScenes() {
    for (auto& info : std::vector<SceneInfo>(scenes_)) {
        if (info.id == kPersistentScene) continue;
        for (GameObject* go : rootObjects(info.id))
            destroyNow(go);
        roots_.erase(info.id);
    }
    std::erase_if(scenes_, [](const SceneInfo& s) { return s.id != kPersistentScene; });
    // With no active scene, the next createObject that names none makes a fresh "Untitled" scene.
    activeScene_ = 0;
}

void Engine::forEachBehaviour(const std::function<void(Behaviour&)>& fn) const {
    // The count is taken up front, so behaviours added by fn are not visited; the second bound
    // covers a list that shrinks meanwhile.
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]; b && b->alive_) fn(*b);
}

void Engine::sendApplicationPause(bool paused) {
    forEachBehaviour([&](Behaviour& b) {
        if (b.isActiveAndEnabled()) b.onApplicationPause(paused);
    });
}
void Engine::sendApplicationFocus(bool focused) {
    forEachBehaviour([&](Behaviour& b) {
        if (b.isActiveAndEnabled()) b.onApplicationFocus(focused);
    });
}
void Engine::sendApplicationQuit() {
    quitting_ = true;
    // Reaches disabled and inactive behaviours too, unlike the pause and focus messages.
    forEachBehaviour([&](Behaviour& b) { b.onApplicationQuit(); });
}

void Engine::runStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Ref<Behaviour>> pending;
    pending.swap(pendingStart_);
    std::vector<Ref<Behaviour>> keep;
    for (auto& r : pending) {
        Behaviour* b = r.get();
        if (!b || b->started_) continue;
        // A behaviour that is not ready is kept, not dropped: it is tried again each tick until it
        // becomes active or its Ref reads null.
        if (!b->isActiveAndEnabled() || !b->awoken_) {
            keep.push_back(r);
            continue;
        }
        b->started_ = true;
        b->start();
    }
    // Behaviours made during these starts wait for the next tick, after the ones kept back.
    keep.insert(keep.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_.swap(keep);
}

void Engine::runUpdates(bool late) {
    const uint8_t hook = late ? Behaviour::kInertLateUpdate : Behaviour::kInertUpdate;
    // Behaviours added by a hook wait for the next pass. Access is by index because adding may
    // move the storage, and destruction only nulls entries, so i stays in range.
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        // The default hook sets its bit on the first call, and later ticks skip the behaviour
        // here. An override must not call the base version, or it would be skipped as well.
        if (inertHooks_[i] & hook) continue;
        Behaviour* b = behaviours_[i];
        if (!b || !b->started_ || !b->enabled_ || !b->owner_->activeInHierarchy_ || !b->alive_)
            continue;
        if (late)
            b->lateUpdate();
        else
            b->update();
        // Read from the list again: the hook may have destroyed its behaviour, and the flag is
        // the behaviour's own.
        if (behaviours_[i] == b && (b->inertHooks_ & hook)) inertHooks_[i] |= hook;
    }
}

void Engine::processDelayedDestroys() {
    if (delayed_.empty()) return;
    // Due entries are taken out before any is destroyed, because a hook may call destroy with a
    // delay and so append to delayed_ during the walk.
    std::vector<DelayedDestroy> due;
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        // The margin absorbs rounding in the summed time: an entry due at 2.0 still goes when the
        // clock reads 1.9999999999.
        if (time_.time() + 1e-9 >= it->at) {
            due.push_back(*it);
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : due)
        destroyNow(resolve(d.handle));
}

void Engine::tick() {
    // A hook that ticks the engine would run the phases again over lists being walked.
    ENGINE_CHECK_OR_RETURN(!inTick_, LogModule::Core, "tick: called from inside a tick");
    inTick_ = true;
    tickStarted_ = std::chrono::steady_clock::now();
    ++time_.frameCount_;
    // Only deltaTime_ and time_ follow the scale: at 0.5 they advance by half a tick, and at 0
    // they stand still while frames and unscaled time go on.
    time_.deltaTime_ = static_cast<float>(time_.timeScale_ * Time::kTickSeconds);
    time_.time_ += time_.timeScale_ * Time::kTickSeconds;
    // Multiplied from the frame count rather than summed, so rounding errors do not build up.
    time_.unscaledTime_ = time_.frameCount_ * Time::kTickSeconds;

    auto lap = tickStarted_;
    // Each phase is timed from the end of the one before it, so the laps join without gaps.
    auto done = [&](Phase phase) {
        if (!phaseTiming_) return;
        const auto now = std::chrono::steady_clock::now();
        phaseNs_[static_cast<size_t>(phase)] =
            std::chrono::duration_cast<std::chrono::nanoseconds>(now - lap).count();
        lap = now;
    };
    for (auto& s : systems_)
        s->onInput(*this);
    done(Phase::Input);
    for (auto& s : systems_)
        s->onPhysics(*this);
    done(Phase::Physics);
    // After physics, so that objects made by contact hooks start before their first update.
    runStarts();
    done(Phase::Starts);
    runUpdates(false);
    done(Phase::Updates);
    for (auto& s : systems_)
        s->onRoutines(*this);
    done(Phase::Routines);
    for (auto& s : systems_)
        s->onAnimate(*this);
    done(Phase::Animate);
    runUpdates(true);
    done(Phase::LateUpdates);
    for (auto& s : systems_)
        s->onLateRoutines(*this);
    done(Phase::LateRoutines);
    for (auto& s : systems_)
        s->onRender(*this);
    done(Phase::Render);
    for (auto& s : systems_)
        s->onEndOfFrame(*this);
    done(Phase::EndOfFrame);
    // Delayed destroys first, so what they kill is freed with this tick's other dead.
    processDelayedDestroys();
    done(Phase::DelayedDestroys);
    // No walk over the behaviour list is in progress at this point of the tick, so freeDead may
    // move its entries.
    freeDead();
    done(Phase::Free);
    for (auto& s : systems_)
        s->onAfterFree(*this);
    done(Phase::AfterFree);
    inTick_ = false;
}

// The names must stay in the order of the Phase values, which index the array; a value outside it
// gives "?".
const char* Engine::phaseName(Phase phase) {
    static constexpr std::array<const char*, kPhaseCount> kNames = {
        "input",        "physics",       "starts", "updates",      "routines",         "animate",
        "late updates", "late routines", "render", "end of frame", "delayed destroys", "free",
        "after free"};
    const auto i = static_cast<size_t>(phase);
    return i < kPhaseCount ? kNames[i] : "?";
}

// The quit flag is read between ticks, so a request made during a tick lets that tick finish; zero
// or a negative n runs nothing.
void Engine::runTicks(int n) {
    for (int i = 0; i < n && !quitRequested_; ++i)
        tick();
}

}  // namespace engine
