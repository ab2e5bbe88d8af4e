/*
 * Drives behaviours on a live engine and checks which lifecycle messages, events and component
 * lookups come out. Messages go from a behaviour to its children and on to theirs, and the Child
 * class here writes each one to a shared log so that order and parent can be compared as strings.
 * Event handlers last as long as their Subscription, so the tests hold the handle in a local while
 * they count calls. The last test needs no engine and covers creation and destruction of attribute
 * objects.
 */
#include <algorithm>
#include <stdexcept>

#include "engine/render/camera.hpp"
#include "tests/utility/utility_fixture.hpp"
#include "tests/utility/utility_test_types.hpp"
#include "utility/Abstract/WyvrelPropertyAttribute.hpp"
#include "utility/Concrete/WyvrelEventHelper.hpp"

namespace {

using namespace utiltest;
using Wyvrel::WyvrelCommon::Abstract::WyvrelBehaviour;
using Wyvrel::WyvrelCommon::Abstract::WyvrelBehaviourChild;
using Wyvrel::WyvrelCommon::Abstract::WyvrelPropertyAttribute;
using Message = WyvrelBehaviourChild::Message;

/// Writes "name:message:parent" for every hook and relays to its own children.
class Child : public WyvrelBehaviourChild {
public:
    // The log is borrowed and must outlive the child; with a null log nothing is recorded.
    explicit Child(std::string name = "child", std::vector<std::string>* log = nullptr)
        : name_(std::move(name)), log_(log) {}
    // Borrowed pointers, which may include null.
    std::vector<WyvrelBehaviourChild*> own;
    // Copies own into the list the base hands out at each call. Changes to own therefore show at
    // the next call, while edits made to the returned list are overwritten.
    std::vector<WyvrelBehaviourChild*>& GetBehaviourChildren() override {
        auto& list = WyvrelBehaviourChild::GetBehaviourChildren();
        list = own;
        return list;
    }

protected:
    void note(const char* what, WyvrelBehaviour* parent) {
        if (log_) log_->push_back(name_ + ":" + what + ":" + (parent ? parent->name() : "none"));
    }
    // In these hooks the note comes before the base call, which passes the message on to the
    // children. That order puts a child's entry ahead of its own children's, and without the base
    // call the grandchildren would hear nothing.
    void OnUpdate(WyvrelBehaviour* p) override { note("update", p), WyvrelBehaviourChild::OnUpdate(p); }
    void OnReset(WyvrelBehaviour* p) override { note("reset", p), WyvrelBehaviourChild::OnReset(p); }
    void OnDestroy(WyvrelBehaviour* p) override { note("destroy", p), WyvrelBehaviourChild::OnDestroy(p); }
    void OnEnable(WyvrelBehaviour* p) override { note("enable", p), WyvrelBehaviourChild::OnEnable(p); }
    void OnDisable(WyvrelBehaviour* p) override { note("disable", p), WyvrelBehaviourChild::OnDisable(p); }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

class BehaviourTest : public EngineTest {};

TEST_F(BehaviourTest, LifecycleReachesGrandchildrenWithTheTopBehaviourAsParent) {
    std::vector<std::string> log;
    Child kid("kid", &log), grandkid("grandkid", &log);
    // The null entry checks that gaps in a child list are skipped.
    kid.own = {nullptr, &grandkid};
    auto* go = engine::GameObject::create("top");
    // Inactive while it is set up, so that the enable message waits until children has been
    // filled. On an active object it would go out inside addComponent, before the kid is attached.
    go->setActive(false);
    auto* r = go->addComponent<Recorder>();
    r->children = {&kid};
    go->setActive(true);
    tick();
    r->Reset();
    r->setEnabled(false);
    engine::destroy(go);
    // Kid comes before grandkid for each message, and the parent named is the top behaviour even
    // for the grandkid, not the kid that relayed it. Disable appears once, because the behaviour
    // is already disabled when its object is destroyed.
    const std::vector<std::string> want{
        "kid:enable:top",  "grandkid:enable:top",  "kid:update:top",  "grandkid:update:top",
        "kid:reset:top",   "grandkid:reset:top",   "kid:disable:top", "grandkid:disable:top",
        "kid:destroy:top", "grandkid:destroy:top",
    };
    EXPECT_EQ(log, want);
}

TEST_F(BehaviourTest, WithoutChildrenUpdateStillRaisesItsEvent) {
    auto* p = engine::GameObject::create("plain")->addComponent<Plain>();
    int updates = 0;
    WyvrelBehaviour* sender = nullptr;
    Subscription sub = p->onUpdateCallback.Add([&](WyvrelBehaviour& s, const EventArgs&) {
        ++updates;
        sender = &s;
    });
    tick(2);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(sender, p);
    // Resetting the handle removes the handler, so the tick after it leaves the count at 2.
    sub.reset();
    tick();
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(sub.active());
    // A message outside the enumeration fails only once there is a child to give it to.
    EXPECT_NO_THROW(p->ProcessMessage(static_cast<Message>(9)));
    std::vector<std::string> log;
    Child kid("kid", &log);
    // The null comes first, so the exception shows that the list is walked past it to a real
    // child.
    std::vector<WyvrelBehaviourChild*> list{nullptr, &kid};
    EXPECT_THROW(WyvrelBehaviourChild::ProcessMessage(list, p, static_cast<Message>(9)), std::out_of_range);
}

TEST_F(BehaviourTest, SubscriptionsEndWithTheHandleOrTheEvent) {
    int calls = 0;
    // Declared outside the block so that it outlasts both the scoped handle and, later, the event
    // it belongs to.
    Subscription outlives;
    {
        auto* p = engine::GameObject::create("p")->addComponent<Plain>();
        Subscription scoped = p->onUpdateCallback.Add([&](WyvrelBehaviour&, const EventArgs&) { ++calls; });
        outlives = p->onFixedUpdateCallback.Add([&](WyvrelBehaviour&, const EventArgs&) {});
        EXPECT_TRUE(p->onUpdateCallback.HasHandlers());
    }
    tick();
    EXPECT_EQ(calls, 0);  // the scoped handle is gone
    // The pointer went out of scope with the block but the object lives on in the engine, hence
    // the lookup by name.
    engine::destroy(engine::Engine::current()->find("p"));
    tick();
    EXPECT_FALSE(outlives.active());  // the behaviour and its event are gone; the handle is harmless
}

TEST_F(BehaviourTest, FixedStepRunsOncePerTickAfterStartAndNotWhileTimeStands) {
    auto* r = engine::GameObject::create("r")->addComponent<Recorder>();
    int fixed = 0;
    Subscription sub = r->onFixedUpdateCallback.Add([&](WyvrelBehaviour&, const EventArgs&) { ++fixed; });
    // The first tick goes to start and brings no fixed step, so three ticks in all give a count of
    // 2.
    tick();
    EXPECT_EQ(r->log, (std::vector<std::string>{"start"}));
    tick(2);
    EXPECT_EQ(fixed, 2);
    EXPECT_FLOAT_EQ(Platform::WyvrelRuntime::fixedDeltaTime(), 1.f / 60);
    eng().time().setTimeScale(0);
    tick(3);
    EXPECT_EQ(fixed, 2);
    // A slower clock shortens the step instead of skipping some: there is still one step per tick,
    // now 0.5/60 s long.
    eng().time().setTimeScale(0.5f);
    tick();
    EXPECT_EQ(fixed, 3);
    EXPECT_FLOAT_EQ(Platform::WyvrelRuntime::fixedDeltaTime(), 0.5f / 60);
    r->setEnabled(false);
    tick();
    EXPECT_EQ(fixed, 3);
}

TEST_F(BehaviourTest, SceneChangesReachListenersAndBehaviours) {
    auto* keeper = engine::GameObject::create("keeper");
    auto* r = keeper->addComponent<Recorder>();
    // Keeps the object alive through the scene change, so that its own level message can be
    // counted.
    eng().dontDestroyOnLoad(keeper);
    // -1 stands for nothing heard; the tick before the new scene shows that the listener stays
    // quiet without a change.
    int heard = -1;
    Subscription sub = Platform::WyvrelRuntime::addSceneLoadedListener([&](int id) { heard = id; });
    tick();
    EXPECT_EQ(heard, -1);
    const int next = eng().createScene("second");
    tick();
    EXPECT_EQ(heard, next);
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "level"), 1);
}

TEST_F(BehaviourTest, ComponentCachesLookAgainOnceTheirComponentIsGone) {
    auto* go = engine::GameObject::create("cam");
    auto* helper = go->addComponent<Wyvrel::WyvrelCommon::Concrete::WyvrelEventHelper>();
    // A failed lookup must not be remembered, or the camera added next would be missed.
    EXPECT_EQ(helper->camera(), nullptr);
    auto* first = go->addComponent<engine::Camera>();
    EXPECT_EQ(helper->camera(), first);
    // Looked up again with no tick in between: the cached pointer has to count as gone straight
    // after destroy.
    engine::destroy(first);
    EXPECT_EQ(helper->camera(), nullptr);
    auto* second = go->addComponent<engine::Camera>();
    EXPECT_EQ(helper->camera(), second);
    EXPECT_EQ(&helper->transform(), &go->transform());
    EXPECT_EQ(helper->renderer(), nullptr);
}

// Counts its enables. Destroy returns the object without freeing it, so the owner's unique_ptr
// remains the one to delete it.
struct Holder : WyvrelPropertyAttribute {
    int enables = 0;
    void Enable() override { ++enables; }
    WyvrelPropertyAttribute* Destroy() override { return this; }
};

TEST(WyvrelPropertyAttribute, CreateInstanceMakesOnceAndEnablesEveryTime) {
    std::unique_ptr<Holder> target;
    // True means an object was made. The second call finds the target filled, returns false and
    // leaves the object in place, yet enables it again, which brings the count to 2.
    EXPECT_TRUE(WyvrelPropertyAttribute::CreateInstance(target));
    Holder* made = target.get();
    EXPECT_FALSE(WyvrelPropertyAttribute::CreateInstance(target));
    EXPECT_EQ(target.get(), made);
    EXPECT_EQ(target->enables, 2);
    EXPECT_EQ(WyvrelPropertyAttribute::CreateInstance<Holder>()->enables, 1);
    EXPECT_EQ(WyvrelPropertyAttribute::Destroy<Holder>(nullptr), nullptr);
    // Hands back what the object's own Destroy returned; made still belongs to target.
    EXPECT_EQ(WyvrelPropertyAttribute::Destroy(made), made);
    auto child = WyvrelBehaviourChild::CreateInstance<Child>(nullptr);  // enabled without an owner
    EXPECT_TRUE(child);
}

}  // namespace
