/*
 * Keeps game objects' active state, layers and components, and passes messages between them. An
 * active flag change starts at one object and flows down its subtree, with the engine running the
 * awake, enable and disable hooks on the way. Components enter through one attach step that sets
 * their owner, stamps the attach clock and puts behaviours on the engine's update list before any
 * hook runs. Lookups skip dead components, and loops that call out to hooks or messages walk a
 * snapshot of refs, since that code may change the very lists being walked.
 */
#include "engine/core/game_object.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace engine {

GameObject::GameObject() {
    gameObject_ = true;
}

// Logs and returns null when no engine exists, so callers that may run without one must check the
// result.
GameObject* GameObject::create(std::string name) {
    Engine* e = Engine::current();
    if (!e) {
        logError(LogModule::Core, "GameObject::create('" + name + "'): no engine");
        return nullptr;
    }
    return e->createObject(std::move(name));
}

void GameObject::setLayer(int l) {
    if (l < 0 || l > 31) {
        logWarning(LogModule::Core, "GameObject '" + name_ + "': layer " + std::to_string(l) +
                                        " out of 0..31, clamped");
        l = std::clamp(l, 0, 31);
    }
    layer_ = l;
}

// Clamps without a warning, unlike setLayer: 40 becomes 31 and -3 becomes 0.
void GameObject::setRenderLayer(int l) {
    renderLayer_ = std::clamp(l, 0, 31);
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on || !isAlive()) return;
    activeSelf_ = on;
    refreshHierarchyActive();
}

// Reads only the parent's cached flag, not the whole chain, so the parent must be up to date
// first; setHierarchyActive keeps to this by working from the top down.
void GameObject::refreshHierarchyActive() {
    Transform* p = transform_->parent();
    bool should = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    setHierarchyActive(should);
}

void GameObject::setHierarchyActive(bool on) {
    if (!isAlive()) return;
    if (activeInHierarchy_ != on) {
        // The flag and the hierarchy version change before the hooks run, so hooks see the new
        // state and no cached lookup from the old one.
        activeInHierarchy_ = on;
        Engine* e = Engine::current();
        if (e) {
            e->hierarchyChanged();
            if (on)
                e->awakeAndEnable(this);
            else
                e->disableBehaviours(this);
        }
        // A hook may have destroyed this object; its children then need no further visit.
        if (!isAlive()) return;
    }
    // Snapshot: hooks may re-parent or destroy children.
    std::vector<Ref<GameObject>> kids;
    for (Transform* c : transform_->children())
        kids.emplace_back(&c->gameObject());
    // A child switched off by itself stays off under an active parent: on is true, activeSelf_
    // false, so it gets false. Refs of children destroyed by an earlier hook read null and are
    // skipped.
    for (auto& k : kids)
        if (GameObject* c = k.get()) c->setHierarchyActive(on && c->activeSelf_);
}

Component* GameObject::getComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (c->isAlive() && c->type().isA(type)) return c.get();
    return nullptr;
}

void GameObject::collectInChildren(const TypeInfo& type, bool includeInactive,
                                   std::vector<Component*>& out) const {
    // An inactive object ends the search of its whole subtree, since nothing below it can be
    // active in the hierarchy.
    if (!isAlive() || (!includeInactive && !activeInHierarchy_)) return;
    for (auto& c : components_)
        if (c->isAlive() && c->type().isA(type)) out.push_back(c.get());
    for (Transform* t : transform_->children())
        t->gameObject().collectInChildren(type, includeInactive, out);
}

Component* GameObject::getComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    std::vector<Component*> found;
    collectInChildren(type, includeInactive, found);
    return found.empty() ? nullptr : found.front();
}

Component* GameObject::getComponentInParent(const TypeInfo& type) const {
    const Engine* e = Engine::current();
    const uint64_t version = e ? e->hierarchyVersion() : 0;
    // Version 0 stands for no engine and never matches, so the walk is then made each time. A null
    // answer is cached too, which spares repeated walks for a type no ancestor has.
    if (version != 0 && parentLookup_.type == &type && parentLookup_.version == version)
        return parentLookup_.found;
    Component* found = nullptr;
    for (Transform* t = transform_; t && !found; t = t->parent())
        found = t->gameObject().getComponent(type);
    parentLookup_ = {&type, found, version};
    return found;
}

Component* GameObject::addComponent(const TypeInfo& type) {
    if (!type.create) {
        logError(LogModule::Core, "addComponent: type '" + type.name + "' cannot be created");
        return nullptr;
    }
    if (&type == &Transform::staticType()) {
        logError(LogModule::Core, "addComponent: '" + name_ + "' already has a Transform");
        return nullptr;
    }
    // Attached before the hooks run, so awake already finds its owner and its sibling components.
    // On an inactive object awake waits for activation.
    Component* c = attach(type.create());
    if (Engine* e = Engine::current(); e && activeInHierarchy_) e->awakeAndEnable(this);
    return c;
}

namespace {
uint64_t gAttachClock = 0;
}

uint64_t GameObject::attachClock() {
    return gAttachClock;
}

Component* GameObject::attach(std::unique_ptr<Component> c) {
    // Incremented before it is stored, so the first attach stamps 1 and a stamp of 0 means nothing
    // was ever attached.
    componentsAddedAt_ = ++gAttachClock;
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (Engine* e = Engine::current())
        if (raw->isBehaviour())
            e->addToUpdateList(static_cast<Behaviour*>(raw));
    return raw;
}

int GameObject::sendMessage(std::string_view method, const MessageArg& arg, bool requireReceiver) {
    int receivers = 0;
    // A receiver may add or destroy components: added ones miss this message, and destroyed ones
    // read null and are not counted.
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(components_.size());
    for (auto& c : components_)
        snapshot.emplace_back(c.get());
    for (auto& r : snapshot) {
        Component* c = r.get();
        if (!c) continue;
        if (const MethodInfo* m = c->type().findMethod(method)) {
            m->invoke(*c, arg);
            ++receivers;
        }
    }
    if (receivers == 0 && requireReceiver)
        logError(LogModule::Core,
                 "SendMessage '" + std::string(method) + "' has no receiver on '" + name_ + "'");
    return receivers;
}

int GameObject::sendMessageUpwards(std::string_view method, const MessageArg& arg,
                                   bool requireReceiver) {
    int receivers = 0;
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = transform_; t; t = t->parent())
        chain.emplace_back(&t->gameObject());
    // Each level is sent with requireReceiver false, so a missing receiver is logged once for the
    // whole chain, not per object. With 1 receiver here, 0 on the parent and 2 above it, the
    // result is 3.
    for (auto& r : chain)
        if (GameObject* go = r.get()) receivers += go->sendMessage(method, arg, false);
    if (receivers == 0 && requireReceiver)
        logError(LogModule::Core, "SendMessageUpwards '" + std::string(method) +
                                      "' has no receiver above '" + name_ + "'");
    return receivers;
}

}  // namespace engine
