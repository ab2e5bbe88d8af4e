/*
 * Drives buttons, canvas groups and toggles with simulated pointer input and checks which events
 * come out. The helpers that move the pointer tick the engine, so by the time an expectation is
 * read the input has already been handled. Events are observed in two ways: lambdas connected to a
 * control's signal count or record into locals, and a Recorder component receives calls bound by
 * method name. The canvas group tests also query raycasts and the effective values directly, with
 * no pointer involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "ui_fixture.hpp"

using namespace engine;

namespace {

// Receiver for calls bound by object and method name. It stores what arrives so that a test can
// compare it afterwards.
class Recorder : public Behaviour {
    ENGINE_TYPE(Recorder, Behaviour)
    std::vector<int> values;
    int clicks = 0;
    // A toggle's bool arrives here as an int, 1 for on and 0 for off.
    void onToggle(int v) { values.push_back(v); }
    void onClick() { ++clicks; }
};
// Bound calls look methods up by these strings, so they must match the names the tests give to
// callTo().
ENGINE_DEFINE_TYPE(Recorder, "Recorder") {
    t.method("onToggle", &Recorder::onToggle);
    t.method("onClick", &Recorder::onClick);
}

// The target is the object and not the component, so it must carry a Recorder for these method
// names to be found.
EventCall callTo(GameObject* target, const char* method) {
    EventCall c;
    c.target = target;
    c.method = method;
    return c;
}

class ControlsTest : public uitest::UiFixture {
public:
    // A 100x100 button with an image, centred at screen (x, y).
    Button* makeButton(const char* name, GameObject* parent, float x, float y) {
        // With both anchors at the parent's bottom-left corner and the pivot in the middle, (x, y)
        // is the centre: at (200, 200) the button covers 150..250 on both axes. This holds as
        // screen pixels only while the parent starts at the screen's corner and the canvas is
        // unscaled.
        RectTransform* rt = element(name, parent, {0, 0}, {0, 0}, {.5f, .5f}, {100, 100}, {x, y});
        rt->gameObject().addComponent<Image>();
        return rt->gameObject().addComponent<Button>();
    }
    // Press and release take one tick each, so the control sees them as two separate steps at the
    // same point.
    void click(Vec2 at) {
        press(at);
        release();
    }
};

TEST_F(ControlsTest, Button_ClickOnlyWhenInteractable) {
    GameObject* panel =
        &element("panel", canvasObject, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0})->gameObject();
    CanvasGroup* group = panel->addComponent<CanvasGroup>();
    Button* b = makeButton("b", panel, 200, 200);
    int clicks = 0;
    Connection c = b->clicked.connect([&](Button&) { ++clicks; });
    struct Case {
        const char* name;
        bool own, groupOn;
        int clicks;
    } cases[] = {{"interactable", true, true, 1},
                 {"own flag off", false, true, 0},
                 {"group off", true, false, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Reset for each row, so the expected counts are per case and not running totals.
        clicks = 0;
        // Both flags are written in every row. The third case needs this to turn the button's own
        // flag back on after the second.
        b->interactable = k.own;
        group->interactable = k.groupOn;
        click({200, 200});
        EXPECT_EQ(clicks, k.clicks);
    }
}

TEST_F(ControlsTest, Button_ReleaseOffTheButtonIsNoClickAndBoundEventsFire) {
    Button* b = makeButton("b", canvasObject, 200, 200);
    auto* rec = b->gameObject().addComponent<Recorder>();
    // Goes into the button's list of bound calls, a separate route from the clicked signal used in
    // the other tests.
    b->onClick.calls.push_back(callTo(&b->gameObject(), "onClick"));
    press({200, 200});
    // The button's right edge is at 250, so the pointer is well outside when it lifts.
    moveTo({600, 200});
    release();
    EXPECT_EQ(rec->clicks, 0);
    // Off centre but inside 150..250 on both axes. It also shows that the abandoned press left
    // nothing behind that stops the next click.
    click({230, 170});
    EXPECT_EQ(rec->clicks, 1);
}

TEST_F(ControlsTest, CanvasGroup_BlocksRaycastsDecidesWhatTheTopGraphicIs) {
    Button* under = makeButton("under", canvasObject, 400, 300);
    // A full-screen blocker drawn after (above) the button.
    RectTransform* cover = element("cover", canvasObject, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});
    cover->gameObject().addComponent<Image>();
    CanvasGroup* g = cover->gameObject().addComponent<CanvasGroup>();
    int clicks = 0;
    Connection c = under->clicked.connect([&](Button&) { ++clicks; });
    click({400, 300});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(UiSystem::raycast({400, 300}), &cover->gameObject());
    // The cover stays in place and active but no longer counts as a hit, so the same point now
    // reaches the button. The corner point tested last lies outside the button's 350..450 by
    // 250..350 and finds nothing.
    g->blocksRaycasts = false;
    click({400, 300});
    EXPECT_EQ(clicks, 1);
    // Nothing under the point: the input system may give it to colliders.
    EXPECT_EQ(UiSystem::raycast({790, 590}), nullptr);
}

TEST_F(ControlsTest, CanvasGroup_AlphaMultipliesAndFlagsAndDownTheTree) {
    RectTransform* a = element("a", canvasObject, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});
    RectTransform* b = element("b", &a->gameObject(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});
    RectTransform* leaf = element("leaf", &b->gameObject(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});
    auto* ga = a->gameObject().addComponent<CanvasGroup>();
    auto* gb = b->gameObject().addComponent<CanvasGroup>();
    ga->alpha = 0.5f;
    gb->alpha = 0.4f;
    // The leaf has no group of its own, so its result comes from its ancestors: 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(leaf->gameObject()), 0.2f);
    EXPECT_TRUE(CanvasGroup::effectiveInteractable(leaf->gameObject()));
    ga->interactable = false;
    EXPECT_FALSE(CanvasGroup::effectiveInteractable(leaf->gameObject()));
    // The canvas object is above the group that was switched off. Flags pass down the tree, never
    // up.
    EXPECT_TRUE(CanvasGroup::effectiveInteractable(*canvasObject));
    gb->blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::effectiveBlocksRaycasts(leaf->gameObject()));
    EXPECT_TRUE(CanvasGroup::effectiveBlocksRaycasts(a->gameObject()));
}

TEST_F(ControlsTest, Toggle_ValueChangedFiresOnlyOnChange) {
    RectTransform* rt =
        element("t", canvasObject, {0, 0}, {0, 0}, {.5f, .5f}, {100, 100}, {100, 100});
    rt->gameObject().addComponent<Image>();
    GameObject* check =
        &element("check", &rt->gameObject(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0})->gameObject();
    auto* rec = rt->gameObject().addComponent<Recorder>();
    Toggle* t = rt->gameObject().addComponent<Toggle>();
    t->checkmark = check;
    // Fixes the starting state before the listeners are attached, so the first step is a real
    // change from off to on.
    t->setIsOnWithoutNotify(false);
    t->onValueChanged.calls.push_back(callTo(&rt->gameObject(), "onToggle"));
    std::vector<bool> seen;
    Connection c = t->valueChanged.connect([&](Toggle&, bool on) { seen.push_back(on); });

    struct Step {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so the fixture and the
        // toggle are passed in as arguments.
        void (*act)(ControlsTest&, Toggle&);
        bool isOn;
    } steps[] = {
        {"set on", [](ControlsTest&, Toggle& x) { x.setIsOn(true); }, true},
        {"set on again: no event", [](ControlsTest&, Toggle& x) { x.setIsOn(true); }, true},
        {"click flips off",
         [](ControlsTest& f, Toggle&) {
             f.click({100, 100});
         },
         false},
        {"silent set", [](ControlsTest&, Toggle& x) { x.setIsOnWithoutNotify(true); }, true},
        {"click flips off",
         [](ControlsTest& f, Toggle&) {
             f.click({100, 100});
         },
         false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(*this, *t);
        EXPECT_EQ(t->isOn(), s.isOn);
        // The checkmark follows the state in every step, including the silent set that raises no
        // event.
        EXPECT_EQ(check->activeSelf(), s.isOn);
    }
    // Five steps give three events: on, nothing for the repeat, off by click, nothing for the
    // silent set, off by click. The second false shows that the silent set really changed the
    // state.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(rec->values, (std::vector<int>{1, 0, 0}));
}

}  // namespace
