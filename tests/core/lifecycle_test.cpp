/*
 * Tests how the engine creates, runs, destroys and finds objects. Most tests use the Lifecycle
 * fixture: its Recorder components write each hook to a shared journal, and a test clears the
 * journal, acts or ticks, and compares the entries in exact order. Destruction has two steps
 * throughout: the object is dead to lookups and refs at once, while its memory goes during a tick.
 * Tests outside the fixture build their own engines, mostly to look at what outlasts one engine or
 * to provoke an assertion.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/layer_mask.hpp"
#include "engine/testing/engine_fixture.hpp"
#include "test_types.hpp"

using namespace engine;
using coretest::journal;
using coretest::Recorder;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        coretest::registerCoreTestTypes();
        // The journal is shared by all tests, so entries of the previous one are dropped here. The
        // core member has already been built when SetUp runs.
        journal().clear();
    }
    // Returns the recorder, and also the object when the caller passes out.
    Recorder* make(const std::string& label, GameObject** out = nullptr) {
        GameObject* go = GameObject::create(label);
        auto* r = go->addComponent<Recorder>();
        r->label = label;  // awake already ran with the default label
        if (out) *out = go;
        return r;
    }
    testkit::CoreEngine core;
};

TEST_F(Lifecycle, AwakeAtCreationStartNextTickBeforeFirstUpdate) {
    make("a");
    // Both entries carry the default label "r" because these hooks run inside addComponent, before
    // make sets the label.
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.awake", "r.enable"}));
    journal().clear();
    core.tick();
    // Start is held back until the first tick and comes right before the first update in it.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.start", "a.update", "a.late"}));
}

TEST_F(Lifecycle, UpdatesSkipInactiveAndDisabledAndRunInCreationOrder) {
    GameObject* b;
    make("a");
    Recorder* rb = make("b", &b);
    make("c");
    core.tick();
    journal().clear();
    // The disable hook runs inside this call, so its entry stands ahead of those from the tick.
    rb->setEnabled(false);
    core.tick();
    // All updates come before the first late update; the two passes are not interleaved per
    // object.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"b.disable", "a.update", "c.update", "a.late", "c.late"}));
    journal().clear();
    rb->setEnabled(true);
    // The component was enabled while its object was still active, so enable and disable are both
    // logged before the tick, and b gets no update in it.
    b->setActive(false);
    core.tick();
    EXPECT_EQ(journal(), (std::vector<std::string>{"b.enable", "b.disable", "a.update", "c.update",
                                                   "a.late", "c.late"}));
}

TEST_F(Lifecycle, StartWaitsUntilObjectIsActive) {
    GameObject* go;
    make("a", &go);
    // Deactivated before its first tick, so the recorder is still owed its start. The two ticks
    // that follow must not deliver it.
    go->setActive(false);
    core.tick(2);
    journal().clear();
    go->setActive(true);
    core.tick();
    // Enable comes straight from setActive, the overdue start from the tick.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.enable", "a.start", "a.update", "a.late"}));
}

TEST_F(Lifecycle, DestroyIsVisibleAtOnceAndFreedAtEndOfTick) {
    GameObject* go;
    Recorder* r = make("victim", &go);
    GameObject* child = GameObject::create("kid");
    child->transform().setParent(&go->transform());
    // Refs check whether their target is alive, so they read as null from the moment of
    // destruction, although the memory is still there.
    Ref<GameObject> ref = go;
    Ref<GameObject> childRef = child;
    Ref<Recorder> rref = r;
    core.tick();
    journal().clear();
    core.engine->destroy(go);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(rref);
    EXPECT_EQ(core.engine->find("victim"), nullptr);
    EXPECT_EQ(core.engine->find("kid"), nullptr);
    // The kid carries no recorder, so only the victim's hooks appear.
    EXPECT_EQ(journal(), (std::vector<std::string>{"victim.disable", "victim.destroy"}));
    // The raw pointer may still be passed because the object is not freed before the tick.
    core.engine->destroy(go);  // harmless twice
    EXPECT_EQ(journal().size(), 2u);
    core.tick();
    EXPECT_EQ(core.engine->allObjects().size(), 0u);
}

TEST_F(Lifecycle, ComponentDestroyedBeforeItsObjectEndsOnceAndLeavesAtTheEndOfTheTick) {
    GameObject* go;
    Recorder* first = make("first", &go);
    auto* second = go->addComponent<Recorder>();
    second->label = "second";
    core.tick();
    journal().clear();
    core.engine->destroy(first);
    // The three are the transform and both recorders.
    EXPECT_EQ(go->components().size(), 3u);  // freed with the tick, not in the middle of it
    core.tick();
    EXPECT_EQ(go->components().size(), 2u);
    Recorder* third = go->addComponent<Recorder>();
    third->label = "third";
    journal().clear();
    // This one dies ahead of its object, so destroying the object must not run its end hooks a
    // second time.
    core.engine->destroy(third);
    core.engine->destroy(go);
    EXPECT_EQ(journal(), (std::vector<std::string>{"third.disable", "third.destroy",
                                                   "second.disable", "second.destroy"}));
    core.tick();
    EXPECT_EQ(core.engine->allObjects().size(), 0u);
}

TEST_F(Lifecycle, ManyDeathsKeepCreationOrderAndFind) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 300; ++i)
        made.push_back(GameObject::create(std::string("o").append(std::to_string(i))));
    // Kills two of every three, which leaves o0, o3, o6 and so on up to o297: 100 objects, with
    // the one at position i named i * 3.
    for (int i = 0; i < 300; ++i)
        if (i % 3 != 0) core.engine->destroy(made[static_cast<size_t>(i)]);
    core.tick();
    auto all = core.engine->allObjects();
    ASSERT_EQ(all.size(), 100u);
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i]->name(), std::string("o").append(std::to_string(i * 3)));
    EXPECT_NE(core.engine->find("o297"), nullptr);
    EXPECT_EQ(core.engine->find("o298"), nullptr);
    GameObject* late = GameObject::create("late");
    // A new object goes to the end of the list and does not fill a gap left by a dead one.
    EXPECT_EQ(core.engine->allObjects().back(), late);
}

// Counts its deletions, to see when the dead really go.
class CountsDeletes final : public Behaviour {
    ENGINE_TYPE(CountsDeletes, Behaviour)
public:
    // Shared by all instances and kept across engines, so the test resets it before it counts.
    static inline int deleted = 0;
    ~CountsDeletes() override { ++deleted; }
};
ENGINE_DEFINE_TYPE(CountsDeletes, "CountsDeletes") {}

TEST(EngineDeletes, AMassDeathIsDeletedOverTheNextTicksAndWhatIsLeftGoesWithTheEngine) {
    CountsDeletes::deleted = 0;
    // Must be more than the engine deletes in one tick, or the checks for a partial deletion below
    // would fail.
    const int kMany = 2000;
    // The first tick lets the new objects start; the second one takes the dead out of the table
    // and deletes the first share of them.
    auto makeAndKill = [&](testkit::CoreEngine& core) {
        std::vector<GameObject*> made;
        for (int i = 0; i < kMany; ++i) {
            made.push_back(GameObject::create("o"));
            made.back()->addComponent<CountsDeletes>();
        }
        core.tick();
        for (GameObject* go : made)
            core.engine->destroy(go);
        core.tick();
    };
    {
        testkit::CoreEngine core;
        makeAndKill(core);
        // Out of the table at once; deleted over the ticks that follow.
        EXPECT_TRUE(core.engine->allObjects().empty());
        EXPECT_GT(CountsDeletes::deleted, 0);
        EXPECT_LT(CountsDeletes::deleted, kMany);
        // The limit of 60 ticks ends the test with a failure, not an endless loop, should the
        // deletions stall.
        for (int i = 0; i < 60 && CountsDeletes::deleted < kMany; ++i)
            core.tick();
        EXPECT_EQ(CountsDeletes::deleted, kMany);
        // This second batch is still partly undeleted when the scope closes, so the engine's
        // destructor has to deal with the rest.
        makeAndKill(core);
        EXPECT_LT(CountsDeletes::deleted, 2 * kMany);
    }
    // Checked after the scope: nothing may leak with the engine, and nothing may be deleted twice.
    EXPECT_EQ(CountsDeletes::deleted, 2 * kMany);
}

// Counters of the two per-frame hooks, for behaviours that have one, the other, both or none.
struct HookCounts {
    int updates = 0, lates = 0;
};
class UpdatesOnly final : public Behaviour {
    ENGINE_TYPE(UpdatesOnly, Behaviour)
public:
    HookCounts counts;
    void update() override { ++counts.updates; }
};
ENGINE_DEFINE_TYPE(UpdatesOnly, "UpdatesOnly") {}
class LatesOnly final : public Behaviour {
    ENGINE_TYPE(LatesOnly, Behaviour)
public:
    HookCounts counts;
    void lateUpdate() override { ++counts.lates; }
};
ENGINE_DEFINE_TYPE(LatesOnly, "LatesOnly") {}
class NoFrameHooks final : public Behaviour {
    ENGINE_TYPE(NoFrameHooks, Behaviour)
};
ENGINE_DEFINE_TYPE(NoFrameHooks, "NoFrameHooks") {}

TEST_F(Lifecycle, EmptyFrameHooksAreLeftOutAndTheOthersKeepRunning) {
    // Hooks found empty are skipped from then on: through deaths, the list's compaction and
    // behaviours added later, each behaviour must still get exactly its own hooks every frame.
    std::vector<GameObject*> idle;
    std::vector<UpdatesOnly*> ups;
    std::vector<LatesOnly*> lates;
    // Deals out the three kinds in turn, so 90 calls make 30 of each and neighbours in the
    // engine's list always differ in kind.
    auto add = [&](int i) {
        GameObject* go = GameObject::create("o" + std::to_string(i));
        if (i % 3 == 0) ups.push_back(go->addComponent<UpdatesOnly>());
        if (i % 3 == 1) lates.push_back(go->addComponent<LatesOnly>());
        if (i % 3 == 2) {
            go->addComponent<NoFrameHooks>();
            idle.push_back(go);
        }
    };
    for (int i = 0; i < 90; ++i)
        add(i);
    core.tick(3);
    for (auto* u : ups)
        EXPECT_EQ(u->counts.updates, 3);
    for (auto* l : lates)
        EXPECT_EQ(l->counts.lates, 3);
    // Most of the idle ones and every other updater die: the list closes its holes.
    for (size_t i = 0; i < idle.size(); ++i)
        if (i % 4) core.engine->destroy(idle[i]);
    // Every other updater goes, 15 of the 30. The dead pointers stay in ups until it is rebuilt
    // below.
    for (size_t i = 0; i < ups.size(); i += 2)
        core.engine->destroy(&ups[i]->gameObject());
    core.tick();
    // Keeps the odd positions, which are the survivors; the destroyed ones must not be read after
    // the tick.
    std::vector<UpdatesOnly*> liveUps;
    for (size_t i = 1; i < ups.size(); i += 2)
        liveUps.push_back(ups[i]);
    ups = liveUps;
    // Numbers 90 to 119 add ten more of each kind after the list has been compacted.
    for (int i = 90; i < 120; ++i)
        add(i);
    core.tick(2);
    // The 15 survivors have run 3 + 1 + 2 = 6 frames, the ten new ones only the last 2.
    for (size_t i = 0; i < ups.size(); ++i)
        EXPECT_EQ(ups[i]->counts.updates, i < 15 ? 6 : 2) << "updater " << i;
    // None of the 30 older ones died, so all of them stand at 6.
    for (size_t i = 0; i < lates.size(); ++i)
        EXPECT_EQ(lates[i]->counts.lates, i < 30 ? 6 : 2) << "late one " << i;
}

// A system is told of deaths when its type, or a base of it, overrides the hook; the others are
// left out of the per-object walk.
struct DeathWatch : System {
    // Borrowed from the test and without a null check, so it must be set before anything dies.
    std::vector<std::string>* seen = nullptr;
    std::string who;
    void onDestroyed(Object& o) override {
        // The hook gets objects and components alike; the cast tells them apart, because only
        // objects are logged by name.
        auto* go = dynamic_cast<GameObject*>(&o);
        seen->push_back(who + (go ? " object " + go->name() : " component"));
    }
    void onBehaviourDeactivated(Behaviour& b) override {
        seen->push_back(who + " deactivated " + b.gameObject().name());
    }
};
// Overrides nothing itself, so it is notified only if the engine also notices an override in a
// base class.
struct InheritedDeathWatch final : DeathWatch {};
// Has no hook at all and stands first in the list, so the walk must pass over it and still reach
// the others.
struct Indifferent final : System {};

TEST_F(Lifecycle, DeathsReachTheSystemsThatWatchForThemInTheOrderTheyWereAdded) {
    std::vector<std::string> seen;
    core.engine->addSystem<Indifferent>();
    auto& inherited = core.engine->addSystem<InheritedDeathWatch>();
    auto& own = core.engine->addSystem<DeathWatch>();
    inherited.seen = own.seen = &seen;
    inherited.who = "inherited";
    own.who = "own";
    GameObject* go;
    make("x", &go);
    core.tick();
    core.engine->destroy(go);
    // Each death is told to both systems before the next one: first the deactivation, then the
    // components in the order they were added, and the object last. All of it happens inside
    // destroy, without a tick.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"inherited deactivated x", "own deactivated x",  //
                                        "inherited component", "own component",  // its transform
                                        "inherited component", "own component",  // the recorder
                                        "inherited object x", "own object x"}));
}

TEST_F(Lifecycle, TheHierarchyVersionMovesWithEveryChangeAWalkWouldSee) {
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    GameObject* c = GameObject::create("c");
    c->transform().setParent(&a->transform());
    Recorder* r = b->addComponent<Recorder>();
    // moves says whether the step has to change the hierarchy version.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool moves;
    };
    // The steps share their objects and run in this order: b needs its new parent before its
    // sibling place can change, and a must be inactive before activating it means anything.
    const Step steps[] = {
        {"make an object", [] { GameObject::create("d"); }, true},
        {"add a component", [&] { a->addComponent<Recorder>(); }, true},
        {"change parent", [&] { b->transform().setParent(&a->transform()); }, true},
        {"change sibling place", [&] { b->transform().setSiblingIndex(0); }, true},
        {"deactivate", [&] { a->setActive(false); }, true},
        {"activate", [&] { a->setActive(true); }, true},
        {"destroy a component", [&] { core.engine->destroy(r); }, true},
        {"destroy an object", [&] { core.engine->destroy(c); }, true},
        {"move",
         [&] {
             a->transform().setLocalPosition({1, 2, 0});
         },
         false},
        {"rename", [&] { a->setName("renamed"); }, false},
        {"set active as it is", [&] { a->setActive(true); }, false},
        {"tick, freeing the dead", [&] { core.tick(2); }, false},
    };
    // Lets the starts of the new components run first, so they cannot be mistaken for an effect of
    // a step.
    core.tick();
    for (const Step& s : steps) {
        // Taken anew for each step, so a change is charged to the step that made it. Only the
        // difference counts, not its size.
        const uint64_t before = core.engine->hierarchyVersion();
        s.act();
        EXPECT_EQ(core.engine->hierarchyVersion() != before, s.moves) << s.what;
    }
}

#ifndef NDEBUG
// Calls tick from inside an update, which the engine forbids while a tick is running.
class Reticker final : public Behaviour {
    ENGINE_TYPE(Reticker, Behaviour)
    void update() override { Engine::current()->tick(); }
};
ENGINE_DEFINE_TYPE(Reticker, "Reticker") {}

TEST(EngineAssert, OnWithoutNdebugAndGuardingThePhaseRules) {
    // The expected text is a regular expression, hence the escaped plus signs.
    EXPECT_DEATH(ENGINE_ASSERT(1 + 1 == 3), "ENGINE_ASSERT failed: 1 \\+ 1 == 3");
    // The statement runs in a child process, so the engine it builds and the abort do not touch
    // this one.
    EXPECT_DEATH(
        {
            testkit::CoreEngine core;
            GameObject::create("x")->addComponent<Reticker>();
            core.tick();
        },
        "ENGINE_ASSERT failed: !inTick_");
}
#endif

// A guarded entry point, as an engine system writes one.
int halfOf(int n) {
    // The last argument is what the function returns in builds where the failed check does not
    // stop the program.
    ENGINE_CHECK_OR_RETURN(n % 2 == 0, LogModule::Core, "halfOf: " + std::to_string(n) + " is odd",
                           -1);
    return n / 2;
}
void storePositive(int n, int& out) {
    // Without a return value the macro suits a void function. It leaves before the assignment, so
    // out keeps its old value.
    ENGINE_CHECK_OR_RETURN(n > 0, LogModule::Core, "storePositive: not positive");
    out = n;
}

TEST(EngineCheck, PassesWhenTheConditionHoldsElseStopsOrLogsAndReturns) {
    testkit::LogCapture log;
    int stored = 0;
    EXPECT_EQ(halfOf(8), 4);
    storePositive(3, stored);
    EXPECT_EQ(stored, 3);
    EXPECT_TRUE(log.lines.empty());
#ifndef NDEBUG
    // In debug builds a failed check stops the program like an assertion; in release builds the
    // branch below expects a log line and an early return.
    EXPECT_DEATH(halfOf(3), "ENGINE_ASSERT failed: n % 2 == 0");
    EXPECT_DEATH(storePositive(0, stored), "ENGINE_ASSERT failed: n > 0");
#else
    EXPECT_EQ(halfOf(3), -1);
    storePositive(0, stored);
    // Still the 3 from the successful call, since the refused one wrote nothing.
    EXPECT_EQ(stored, 3);
    EXPECT_EQ(log.errors, (std::vector<std::string>{"CORE: halfOf: 3 is odd",
                                                    "CORE: storePositive: not positive"}));
#endif
}

TEST_F(Lifecycle, DelayedDestroyUsesScaledTime) {
    GameObject* go;
    make("later", &go);
    Ref<GameObject> ref = go;
    // Due after half a second of game time. It survives 29 ticks and goes on the thirtieth that
    // counts, which fits a step of a sixtieth: 30 / 60 = 0.5.
    core.engine->destroy(go, 0.5f);
    core.tick(29);
    EXPECT_TRUE(ref);
    core.engine->time().setTimeScale(0);
    // At time scale 0 these hundred ticks add nothing to the delay.
    core.tick(100);
    EXPECT_TRUE(ref);
    core.engine->time().setTimeScale(1);
    core.tick(1);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, InstanceIdsAreNeverReusedAndStaleRefsStayNull) {
    GameObject* a = GameObject::create("a");
    // The id is copied now because a is freed by the tick below.
    int idA = a->instanceId();
    Ref<GameObject> ra = a;
    core.engine->destroy(a);
    core.tick();
    GameObject* b = GameObject::create("b");
    EXPECT_NE(b->instanceId(), idA);
    EXPECT_FALSE(ra);  // even if b took a's slot
}

TEST(EngineHandles, ARefKeptPastItsEngineNeverResolvesInALaterOne) {
    coretest::registerCoreTestTypes();
    // Both are declared outside the first engine's scope so that they outlive it.
    Ref<GameObject> kept;
    ObjectHandle old;
    {
        testkit::CoreEngine first;
        GameObject* a = GameObject::create("a");
        kept = a;
        old = a->handle();
        EXPECT_EQ(kept.get(), a);
    }
    testkit::CoreEngine second;
    GameObject* b = GameObject::create("b");
    // Asserted because the rest depends on it: with the same slot index, only the remaining part
    // of the handle can tell the old object from the new one.
    ASSERT_EQ(b->handle().index, old.index);  // the new engine fills the same slot
    EXPECT_NE(b->handle(), old);
    EXPECT_FALSE(kept);
    EXPECT_EQ(resolveHandle(old), nullptr);
}

TEST(EngineOwnedState, ANewEngineStartsWithTheBuiltInLayerNamesAndNoEngineKeepsItsOwn) {
    LayerMask::setLayerName(3, "outside");  // no engine: the process's names
    {
        testkit::CoreEngine first;
        // The name set outside does not leak into an engine, which begins with the built-in names.
        EXPECT_EQ(LayerMask::nameToLayer("outside"), -1);
        LayerMask::setLayerName(3, "first");
        LayerMask::setNamedMask("cast", 8);
        EXPECT_EQ(LayerMask::namedMask("cast"), 8u);
    }
    {
        testkit::CoreEngine second;
        testkit::LogCapture log;
        EXPECT_EQ(LayerMask::nameToLayer("first"), -1);
        EXPECT_EQ(LayerMask::layerToName(0), "Default");
        EXPECT_EQ(LayerMask::layerToName(LayerMask::kSingleCastLayer), "SingleCast");
        // A mask name this engine does not know gives all layers, not the 8 that the first engine
        // stored.
        EXPECT_EQ(LayerMask::namedMask("cast"), LayerMask::kAllLayers);
    }
    // With both engines gone the process's own names are back, unchanged by what either engine
    // did.
    EXPECT_EQ(LayerMask::nameToLayer("outside"), 3);
    // These names outlive the test, so they are reset for the ones after it.
    LayerMask::resetNames();
}

TEST_F(Lifecycle, FindByNameAndPathSeesActiveObjectsOnly) {
    GameObject* root = GameObject::create("root");
    GameObject* mid = GameObject::create("mid");
    GameObject* leaf = GameObject::create("leaf");
    mid->transform().setParent(&root->transform());
    leaf->transform().setParent(&mid->transform());
    EXPECT_EQ(core.engine->find("leaf"), leaf);
    EXPECT_EQ(core.engine->find("root/mid/leaf"), leaf);
    // A path may begin at any depth, while a leading slash ties its first name to a root object.
    // That is why "/mid/leaf" finds nothing.
    EXPECT_EQ(core.engine->find("mid/leaf"), leaf);
    EXPECT_EQ(core.engine->find("/mid/leaf"), nullptr);
    EXPECT_EQ(core.engine->find("/root/mid"), mid);
    // Only mid is switched off, but leaf is inactive with it and drops out of find. All three
    // still count in allObjects.
    mid->setActive(false);
    EXPECT_EQ(core.engine->find("leaf"), nullptr);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_EQ(core.engine->allObjects().size(), 3u);
}

TEST_F(Lifecycle, PersistentObjectsSurviveUnloadAndAreFound) {
    GameObject* keep = GameObject::create("keep");
    GameObject::create("gone");
    // Marks the object to be spared by the unload; its neighbour without the mark is destroyed.
    core.engine->dontDestroyOnLoad(keep);
    core.engine->unloadAllScenes();
    core.tick();
    EXPECT_EQ(core.engine->find("keep"), keep);
    EXPECT_EQ(core.engine->find("gone"), nullptr);
}

TEST_F(Lifecycle, MessagesReachEveryReceiverUpwardsAndReportMissingOnes) {
    GameObject* parent;
    Recorder* rp = make("p", &parent);
    GameObject* child;
    Recorder* rc = make("c", &child);
    child->transform().setParent(&parent->transform());
    // The result is the number of receivers reached. Sent upwards, the message reaches the child
    // and its parent, so the next call gives 2.
    EXPECT_EQ(child->sendMessage("hit"), 1);
    EXPECT_EQ(child->sendMessageUpwards("hitFloat", 2.5f), 2);
    EXPECT_FLOAT_EQ(rp->lastFloat, 2.5f);
    EXPECT_FLOAT_EQ(rc->lastFloat, 2.5f);
    child->sendMessage("hitText", std::string("hello"));
    EXPECT_EQ(rc->lastText, "hello");
    testkit::LogCapture log;
    // By default a message nobody handles is silent and returns 0. The third argument in the later
    // call asks for a receiver, and its absence is then logged.
    EXPECT_EQ(child->sendMessage("nosuch"), 0);
    EXPECT_TRUE(log.errors.empty());
    child->sendMessage("nosuch", {}, true);
    EXPECT_TRUE(log.contains("nosuch"));
}

// The parent lookup is remembered between calls: every change it could see must show.
TEST_F(Lifecycle, ParentLookupFollowsComponentsAndParents) {
    GameObject *top, *mid;
    Recorder* rtop = make("top", &top);
    mid = GameObject::create("mid");
    mid->transform().setParent(&top->transform());
    GameObject* leaf = GameObject::create("leaf");
    leaf->transform().setParent(&mid->transform());
    // The first lookup fills the remembered answer; each step after it changes something that
    // would make this answer stale.
    EXPECT_EQ(leaf->getComponentInParent<Recorder>(), rtop);
    Recorder* rmid = mid->addComponent<Recorder>();  // a nearer one comes
    EXPECT_EQ(leaf->getComponentInParent<Recorder>(), rmid);
    engine::destroy(rmid);  // and dies: dead at once, before the end of the frame
    EXPECT_EQ(leaf->getComponentInParent<Recorder>(), rtop);
    leaf->transform().setParent(nullptr);  // out from under it
    EXPECT_EQ(leaf->getComponentInParent<Recorder>(), nullptr);
    leaf->transform().setParent(&top->transform());
    // Now that leaf is a direct child of top, the lookup that just found nothing must find top's
    // recorder again; a remembered miss may not stick.
    EXPECT_EQ(leaf->getComponentInParent<Recorder>(), rtop);
    EXPECT_EQ(leaf->getComponentInParent<Transform>(), &leaf->transform());  // another type
    EXPECT_EQ(leaf->getComponentInParent<Recorder>(), rtop);
}

TEST_F(Lifecycle, ComponentsOnSelfChildrenAndParents) {
    GameObject* parent;
    Recorder* rp = make("p", &parent);
    GameObject* child = GameObject::create("c");
    child->transform().setParent(&parent->transform());
    Recorder* rc = child->addComponent<Recorder>();
    EXPECT_EQ(child->getComponentInParent<Recorder>(), rc);  // own one first
    EXPECT_EQ(parent->getComponentInChildren<Recorder>(), rp);
    // The search includes the object itself, so the parent's own recorder counts too.
    EXPECT_EQ(parent->getComponentsInChildren<Recorder>().size(), 2u);
    child->setActive(false);
    EXPECT_EQ(parent->getComponentsInChildren<Recorder>().size(), 1u);
    // Passing true includes inactive objects, which brings the child's recorder back.
    EXPECT_EQ(parent->getComponentsInChildren<Recorder>(true).size(), 2u);
    // Components can also be added by registered name, without the C++ type at hand.
    const TypeInfo* byName = TypeRegistry::global().find("Recorder");
    ASSERT_NE(byName, nullptr);
    EXPECT_NE(GameObject::create("x")->addComponent(*byName), nullptr);
}

}  // namespace

// Dwells a few milliseconds in one hook of a tick, or in the updates of a behaviour.
struct Dawdler final : System {
    // The one phase to be slow in. With Updates no hook below matches, and DawdlingUpdate does the
    // waiting instead.
    Engine::Phase in = Engine::Phase::Input;
    void dwell(Engine::Phase p) const {
        if (p == in) std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    void onInput(Engine&) override { dwell(Engine::Phase::Input); }
    void onPhysics(Engine&) override { dwell(Engine::Phase::Physics); }
    void onRoutines(Engine&) override { dwell(Engine::Phase::Routines); }
    void onAnimate(Engine&) override { dwell(Engine::Phase::Animate); }
    void onLateRoutines(Engine&) override { dwell(Engine::Phase::LateRoutines); }
    void onRender(Engine&) override { dwell(Engine::Phase::Render); }
    void onEndOfFrame(Engine&) override { dwell(Engine::Phase::EndOfFrame); }
    void onAfterFree(Engine&) override { dwell(Engine::Phase::AfterFree); }
};
class DawdlingUpdate final : public Behaviour {
    ENGINE_TYPE(DawdlingUpdate, Behaviour)
public:
    void update() override { std::this_thread::sleep_for(std::chrono::milliseconds(3)); }
};
ENGINE_DEFINE_TYPE(DawdlingUpdate, "DawdlingUpdate") {}

TEST(EnginePhases, TimingPutsATicksTimeInTheStepThatSpentItAndIsOffUntilAsked) {
    coretest::registerCoreTestTypes();
    using P = Engine::Phase;
    for (P slow : {P::Input, P::Physics, P::Updates, P::Routines, P::Animate, P::LateRoutines,
                   P::Render, P::EndOfFrame, P::AfterFree}) {
        SCOPED_TRACE(Engine::phaseName(slow));
        testkit::CoreEngine core;
        core.engine->addSystem<Dawdler>().in = slow;
        // Behaviour updates are no system hook, so this phase needs a behaviour to spend the time.
        if (slow == P::Updates) GameObject::create("slow")->addComponent<DawdlingUpdate>();
        core.tick(2);  // the behaviour's start comes first
        // Timing is still off, so the ticks so far must have recorded nothing.
        for (long long ns : core.engine->lastTickPhases())
            EXPECT_EQ(ns, 0);
        core.engine->setPhaseTiming(true);
        // Measured around the whole tick, as an upper bound for the sum of its phases.
        const auto began = std::chrono::steady_clock::now();
        core.tick();
        const long long wall = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now() - began)
                                   .count();
        const Engine::PhaseTimes& t = core.engine->lastTickPhases();
        // sleep_for waits at least the time asked for, so 3 ms is a firm lower bound of 3,000,000
        // ns.
        EXPECT_GE(t[static_cast<size_t>(slow)], 3'000'000);
        long long sum = 0;
        for (long long ns : t) {
            EXPECT_GE(ns, 0);
            sum += ns;
        }
        // If time were counted in two phases at once, the slow 3 ms would appear twice and could
        // push the sum above the wall time.
        EXPECT_LE(sum, wall);
    }
    EXPECT_STREQ(Engine::phaseName(P::AfterFree), "after free");
}
