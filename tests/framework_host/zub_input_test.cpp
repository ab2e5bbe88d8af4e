/*
 * Drives the input helpers through an InputSystem and a PhysicsWorld: pointer sampling, pausing,
 * button slots and a raycast against one collider. Pointer events are queued, a tick hands them
 * on, and cekinput then updates the mouse fields in g. The slot tests build buttons from a box
 * collider and a UiItem and read the collider's enabled flag as the button's state. Slot records
 * are kept outside the fixture, so they are reset before each test.
 */
#include <cmath>

#include "engine/input/input_system.hpp"
#include "engine/input/input_types.hpp"
#include "engine/input/ui_item.hpp"
#include "engine/physics/physics.hpp"
#include "framework/zub_input.hpp"
#include "tests/framework/fw_fixture.hpp"

namespace {

class Input : public fw::FrameworkTest {
protected:
    void SetUp() override {
        fw::FrameworkTest::SetUp();
        engine::registerInputTypes();
        input = &core.engine->addSystem<engine::InputSystem>();
        core.engine->addSystem<engine::PhysicsWorld>();
        zub::resetButtonSlots();
    }
    engine::GameObject* button(const std::string& name, bool on = true) {
        engine::GameObject* go = engine::GameObject::create(name);
        go->addComponent<engine::BoxCollider2D>()->setEnabled(on);
        go->addComponent<engine::UiItem>();
        return go;
    }
    static bool on(engine::GameObject* go) {
        return go->getComponent<engine::BoxCollider2D>()->enabled();
    }
    engine::InputSystem* input = nullptr;
};

// mousepress counts the frames held, 1, 2, 3, and falls to 0 on release, while mouseclick is true
// in the first frame only.
TEST_F(Input, PressHoldAndReleaseAreSampledOncePerFrame) {
    struct Step {
        int action;  // 1 down, 0 hold, -1 up
        bool click;
        int press;
    } steps[] = {{1, true, 1}, {0, false, 2}, {0, false, 3}, {-1, false, 0}};
    for (auto& s : steps) {
        if (s.action == 1) input->queuePointerDown({10, 10});
        if (s.action == -1) input->queuePointerUp();
        // The order matters: the event is queued, the tick delivers it, and only then does
        // cekinput sample it.
        tick();
        zub::cekinput();
        EXPECT_EQ(g.mouseclick, s.click);
        EXPECT_EQ(g.mousepress, s.press);
        // mousex is NaN while nothing is pressed. It needs isnan because NaN compares unequal even
        // to itself.
        EXPECT_EQ(std::isnan(g.mousex), s.press == 0);
    }
}

TEST_F(Input, PauseSetsTheFlagAndTheTimeScaleTogether) {
    zub::pausegame(true);
    EXPECT_EQ(g.paused, 1);
    EXPECT_EQ(core.engine->time().timeScale(), 0.f);
    zub::pausegame(false);
    EXPECT_EQ(g.paused, 0);
    EXPECT_EQ(core.engine->time().timeScale(), 1.f);
}

TEST_F(Input, ButtonSlotsRestoreInReverseOrderAndKeepAButtonThatWasOff) {
    engine::GameObject* a = button("a");
    engine::GameObject* off = button("off", false);
    zub::disableallbuttons(1);
    engine::GameObject* dialog = button("dialog");  // opened above level 1
    zub::disableallbuttons(3);
    EXPECT_FALSE(on(a) || on(dialog));
    // Slot 3 recorded only the dialog, since a was already off by then. Enabling 3 must therefore
    // leave a alone: it belongs to slot 1.
    zub::enableallbuttons(3);
    EXPECT_TRUE(on(dialog));
    EXPECT_FALSE(on(a));
    zub::enableallbuttons(1);
    EXPECT_TRUE(on(a));
    EXPECT_FALSE(on(off));
}

TEST_F(Input, DisablingASlotTwiceBeforeEnablingKeepsTheFirstRecords) {
    engine::GameObject* a = button("a");
    zub::disableallbuttons(2);
    zub::disableallbuttons(2);  // a second screen of the same level opened on top
    // The second call found a already off. Had it replaced the first record, nothing would
    // remember that a was on and it would stay off.
    zub::enableallbuttons(2);
    EXPECT_TRUE(on(a));
    // Re-entered after enabling: a fresh record.
    zub::disableallbuttons(2);
    EXPECT_FALSE(on(a));
    zub::enableallbuttons(2);
    EXPECT_TRUE(on(a));
}

TEST_F(Input, SlotEdgeCases) {
    engine::GameObject* a = button("a");
    zub::enableallbuttons(2);  // nothing recorded
    EXPECT_TRUE(on(a));
    zub::disableallbuttons(6);  // not a slot
    EXPECT_TRUE(on(a));
    engine::GameObject* gone = button("gone");
    zub::disableallbuttons(4);
    core.engine->destroy(gone);
    // The tick completes the removal, so slot 4 now holds a record of an object that no longer
    // exists.
    tick();
    zub::enableallbuttons(4);  // the destroyed one is skipped
    EXPECT_TRUE(on(a));
}

TEST_F(Input, RaycastHitsOnlyTheGivenCollider) {
    engine::GameObject* target = engine::GameObject::create("target");
    target->transform().setPosition({5, 0, 0});
    auto* box = target->addComponent<engine::BoxCollider2D>();
    engine::GameObject* around = engine::GameObject::create("around");
    // A circle of radius 2 around the origin contains the start of the ray, so a plain raycast
    // could report it before the box at x = 5.
    around->addComponent<engine::CircleCollider2D>()->radius = 2.f;
    engine::RaycastHit2D hit = zub::Raycast(box, {0, 0}, {1, 0}, 100);
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(hit.collider.get(), box);
    // Without a collider to look for, the result is an empty hit.
    EXPECT_EQ(zub::Raycast(nullptr, {0, 0}, {1, 0}, 100).collider.get(), nullptr);
}

}  // namespace
