/*
 * Checks the helpers that walk an object tree, copy a placement and manage routines by method. A
 * fixture builds one small tree with an inactive branch, and the walks are judged by the names
 * they return, in order. The order differs by helper: child lists go level by level, while the
 * search for components under a transform goes depth first. The routine test counts ticks over
 * several frames, with each number building on the one before.
 */
#include "engine/routine/routine.hpp"
#include "engine/routine/routine_system.hpp"
#include "tests/utility/utility_fixture.hpp"
#include "tests/utility/utility_test_types.hpp"
#include "utility/Extensions/BehaviourExtensions.hpp"
#include "utility/Extensions/SceneObjectExtensions.hpp"
#include "utility/Extensions/TransformExtensions.hpp"
#include "utility/Utils/SceneObjectUtils.hpp"

namespace {

using namespace utiltest;
using Wyvrel::WyvrelCommon::Extensions::BehaviourExtensions;
using Wyvrel::WyvrelCommon::Extensions::SceneObjectExtensions;
using Wyvrel::WyvrelCommon::Extensions::TransformExtensions;
using Wyvrel::WyvrelCommon::Utils::SceneObjectUtils;

// Turns objects into names so that a failed comparison prints something readable and checks the
// order too.
std::vector<std::string> names(const std::vector<engine::GameObject*>& list) {
    std::vector<std::string> out;
    for (auto* go : list)
        out.push_back(go->name());
    return out;
}

// root
//   a          (inactive)
//     a1
//   b
//     b1
//       b11
//     b2
class HierarchyTest : public EngineTest {
protected:
    engine::GameObject* make(const char* name, engine::GameObject* parent) {
        auto* go = engine::GameObject::create(name);
        // Without a parent the object stays at the top level, as root and the loose object below
        // do.
        if (parent) go->transform().setParent(&parent->transform(), false);
        return go;
    }
    void SetUp() override {
        root = make("root", nullptr);
        a = make("a", root);
        a1 = make("a1", a);
        b = make("b", root);
        b1 = make("b1", b);
        b11 = make("b11", b1);
        b2 = make("b2", b);
        // Only a is switched off, but a1 counts as inactive as well because its parent is.
        a->setActive(false);
    }
    engine::GameObject *root, *a, *a1, *b, *b1, *b11, *b2;
};

TEST_F(HierarchyTest, ChildrenSkipInactiveUnlessAskedAndRecurseLevelByLevel) {
    std::vector<engine::GameObject*> list;
    // The helpers append to the list and return a count, so the list is cleared before each
    // further call.
    EXPECT_EQ(SceneObjectExtensions::GetChildren(*root, false, list), 1);
    EXPECT_EQ(names(list), (std::vector<std::string>{"b"}));
    list.clear();
    // Both children of root come first, then the grandchildren of either branch, and b11 last.
    EXPECT_EQ(SceneObjectExtensions::GetChildrenRecursive(*root, true, list), 6);
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "a1", "b1", "b2", "b11"}));
    list.clear();
    // Leaving out a also leaves out a1, which takes the total from 6 to 4.
    EXPECT_EQ(SceneObjectExtensions::GetChildrenRecursive(*root, false, list), 4);
    EXPECT_EQ(names(list), (std::vector<std::string>{"b", "b1", "b2", "b11"}));
    list.clear();
    EXPECT_EQ(SceneObjectExtensions::GetInactiveChildrenRecursive(*root, list), 2);
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "a1"}));
    list.clear();
    SceneObjectUtils::FindInactive(list);
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "a1"}));
}

TEST_F(HierarchyTest, LayersComponentsAndFinds) {
    SceneObjectExtensions::SetLayerRecursive(*b, 7);
    EXPECT_EQ(b11->layer(), 7);
    EXPECT_EQ(root->layer(), 0);

    auto* on = b1->addComponent<Counter>();
    auto* off = b11->addComponent<Counter>();
    off->setEnabled(false);
    // A second, enabled Counter on the same object: b11 now holds a disabled one followed by an
    // enabled one.
    b11->addComponent<Counter>();
    std::vector<Counter*> found;
    EXPECT_EQ(SceneObjectExtensions::GetComponents<Counter>(*b11, false, found), 1);
    found.clear();
    EXPECT_EQ(SceneObjectExtensions::GetComponents<Counter>(*b11, true, found), 2);
    found.clear();
    // The two matches are the one on b1 and the enabled one on b11.
    EXPECT_EQ(SceneObjectExtensions::GetComponentsInChildrenRecursive<Counter>(*root, false, found), 2);
    EXPECT_EQ(found[0], on);
    // Components that are not behaviours always count.
    std::vector<engine::Transform*> transforms;
    EXPECT_EQ(SceneObjectExtensions::GetComponents<engine::Transform>(*b, false, transforms), 1);

    EXPECT_EQ(TransformExtensions::FindRecursive(root->transform(), "b11"), &b11->transform());
    // The search includes the transform it starts from, and names must match in case.
    EXPECT_EQ(TransformExtensions::FindRecursive(root->transform(), "root"), &root->transform());
    EXPECT_EQ(TransformExtensions::FindRecursive(root->transform(), "B11"), nullptr);
    std::vector<Counter*> all;
    TransformExtensions::FindAllRecursive(root->transform(), all);
    EXPECT_EQ(all.size(), 2u);  // the first Counter of each object, pre-order
    // For b11 this is the disabled Counter, since this search takes the first one found whether or
    // not it is enabled.
    EXPECT_EQ(all[1], off);
}

TEST_F(HierarchyTest, CopyTakesParentSiblingIndexWorldPlacementAndLocalScale) {
    b1->transform().setLocalPosition({1, 2, 3});
    b->transform().setPosition({10, 0, 0});
    b1->transform().setLocalScale({2, 2, 2});
    auto* loose = make("loose", nullptr);
    TransformExtensions::Copy(loose->transform(), *b1);
    // The copy joins b1's parent and takes over b1's index 0 there.
    EXPECT_EQ(loose->transform().parent(), &b->transform());
    EXPECT_EQ(loose->transform().siblingIndex(), 0);
    // The world position is b's (10, 0, 0) plus b1's local (1, 2, 3).
    EXPECT_TRUE(near3(loose->transform().position(), {11, 2, 3}));
    EXPECT_TRUE(near3(loose->transform().localScale(), {2, 2, 2}));
}

TEST_F(HierarchyTest, RoutinesAreStoppedAndRestartedByMethod) {
    auto* t = b->addComponent<Ticker>();
    BehaviourExtensions::StartRoutine(*t, &Ticker::count);
    BehaviourExtensions::StartRoutine(*t, &Ticker::countBy, 10);
    tick(2);
    // Both routines run once per frame: count adds 1 and countBy adds 10, so two frames give 22.
    EXPECT_EQ(t->ticks, 2 + 2 * 10);
    BehaviourExtensions::StopRoutine(*t, &Ticker::countBy);
    tick();
    // Only count is left, so the frame adds 1. Had countBy survived, the total would be 33.
    EXPECT_EQ(t->ticks, 23);
    BehaviourExtensions::RestartRoutine(*t, &Ticker::count);  // one count routine, not two
    // If the restart left the old routine running beside the new one, this frame would add 2 and
    // give 25.
    tick();
    EXPECT_EQ(t->ticks, 24);
    BehaviourExtensions::StopRoutine(*t, &Ticker::count);
    tick();
    EXPECT_EQ(t->ticks, 24);
    // A routine of an inactive behaviour is refused.
    auto* idle = a1->addComponent<Ticker>();
    EXPECT_FALSE(BehaviourExtensions::StartRoutine(*idle, &Ticker::count).valid());
}

}  // namespace
