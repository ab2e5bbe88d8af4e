/*
 * Taps at window pixels and checks which buttons receive the press, release and click. The input
 * system takes the queued pointer events at a tick, and a button is reached through its box
 * collider and a camera that renders its layer. Two cameras with the same position and view size
 * split the layers between them, so one pixel formula serves both kinds of button. Clicks are
 * observed through signal connections and through calls bound by method name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/ui_item.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"

using namespace engine;

namespace {

// Records the messages a button's bound events send, and pointer-down hooks.
class Receiver : public Behaviour {
    ENGINE_TYPE(Receiver, Behaviour)
    std::vector<std::string> got;
    void hit() { got.push_back("hit"); }
    void onPointerDown() override { got.push_back("down"); }
};
ENGINE_DEFINE_TYPE(Receiver, "Receiver") {
    // Makes hit reachable by name, which is how an EventCall refers to its method.
    t.method("hit", &Receiver::hit);
}

constexpr int kUiLayer = 5;

class UiItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::setSize(800, 600);
        input = &engine.addSystem<InputSystem>(InputConfig{false, true});
        engine.addSystem<PhysicsWorld>();
        // The two masks are complements, so a layer is rendered by exactly one of these cameras:
        // layer 5 by the one at depth 1, the others by the one at depth 0.
        worldCam = makeCamera("world", 0, ~(1u << kUiLayer));
        uiCam = makeCamera("ui", 1, 1u << kUiLayer);
    }

    Camera* makeCamera(const char* name, int depth, uint32_t mask) {
        GameObject* go = GameObject::create(name);
        go->transform().setPosition({0, 0, -10});
        Camera* c = go->addComponent<Camera>();
        c->depth = depth;
        c->cullingMask = mask;
        // px() hard-codes this scale, so the two must change together: world (0.3, 0.3) is pixel
        // (430, 270).
        c->orthographicSize = 3.f;  // 600 px tall: 100 px per unit
        return c;
    }

    // A 1x1 button centred at world (x, y) on a render layer.
    UiItem* makeButton(const char* name, float x, float y, int layer = 0) {
        GameObject* go = GameObject::create(name);
        go->setRenderLayer(layer);
        go->transform().setPosition({x, y, 0});
        go->addComponent<BoxCollider2D>();
        return go->addComponent<UiItem>();
    }

    // Window pixel of a world point (y down).
    static Vec2 px(float x, float y) { return {400 + x * 100, 300 - y * 100}; }

    // Spreads the tap over two ticks so that the press is handled at one point before the pointer
    // lifts at another.
    void tap(Vec2 at, Vec2 releaseAt) {
        input->queuePointerDown(at);
        engine.tick();
        // Queued ahead of the release, so that the pointer lifts at the new position.
        input->queuePointerMove(releaseAt);
        input->queuePointerUp();
        engine.tick();
    }

    Engine engine;
    InputSystem* input = nullptr;
    Camera* worldCam = nullptr;
    Camera* uiCam = nullptr;
};

TEST_F(UiItemTest, UiItem_ClickReachesOnlyButtonsThatAcceptThePointer) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each one takes
        // away a single condition for receiving the pointer.
        void (*spoil)(UiItem&);
        int clicks;
    } cases[] = {
        {"plain button", [](UiItem&) {}, 1},
        {"collider disabled", [](UiItem& b) { b.collider()->setEnabled(false); }, 0},
        {"object inactive", [](UiItem& b) { b.gameObject().setActive(false); }, 0},
        {"item disabled", [](UiItem& b) { b.setEnabled(false); }, 0},
        {"layer no camera renders", [](UiItem& b) { b.gameObject().setRenderLayer(31); }, 0},
    };
    // Buttons of earlier cases stay in the scene, so each case gets its own spot, one button width
    // further right: -2, -1, 0, 1, 2.
    float x = -2.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiItem* b = makeButton(c.name, x, 0);
        int clicks = 0;
        // The returned handle is a temporary whose destruction would remove the listener at once;
        // release() keeps the listener connected.
        b->clicked.connect([&](UiItem&) { ++clicks; }).release();
        // The world mask starts as every layer but 5, so bit 31 has to be cleared for layer 31 to
        // have no camera.
        worldCam->cullingMask &= ~(1u << 31);
        c.spoil(*b);
        tap(px(x, 0), px(x, 0));
        EXPECT_EQ(clicks, c.clicks);
        x += 1.f;
    }
}

TEST_F(UiItemTest, UiItem_PressReleaseAndClickEvents) {
    UiItem* b = makeButton("b", 0, 0);
    auto* rx = b->gameObject().addComponent<Receiver>();
    EventCall call;
    call.target = &b->gameObject();
    call.method = "hit";
    // This call lives in the item's onClick list, apart from the signal connections below, so
    // dropping their handles leaves it in place.
    b->onClick.calls.push_back(call);
    std::vector<std::string> seen;
    Connection p = b->pressed.connect([&](UiItem&) { seen.push_back("press"); });
    Connection r = b->released.connect([&](UiItem&) { seen.push_back("release"); });
    Connection c = b->clicked.connect([&](UiItem&) { seen.push_back("click"); });

    // The release is 0.3 from the centre, inside the half-width of 0.5, so it still counts as a
    // click.
    tap(px(0, 0), px(0.3f, 0.3f));
    EXPECT_EQ(seen, (std::vector<std::string>{"press", "release", "click"}));
    EXPECT_EQ(rx->got, (std::vector<std::string>{"down", "hit"}));

    seen.clear();
    tap(px(0, 0), px(2, 0));  // released off the button
    // The button that took the press gets the release wherever the pointer lifts; the click also
    // needs the pointer to be over it.
    EXPECT_EQ(seen, (std::vector<std::string>{"press", "release"}));

    seen.clear();
    c.disconnect();
    p = Connection();  // dropping the handle removes the listener
    tap(px(0, 0), px(0, 0));
    EXPECT_EQ(seen, (std::vector<std::string>{"release"}));
    // The previous tap ended with "down" as the last entry, so a final "hit" can only come from
    // this tap.
    EXPECT_EQ(rx->got.back(), "hit") << "template-bound events stay";
}

TEST_F(UiItemTest, UiItem_FrontCameraTakesThePressFirst) {
    UiItem* world = makeButton("world", 0, 0, 0);
    UiItem* ui = makeButton("ui", 0, 0, kUiLayer);
    int worldClicks = 0, uiClicks = 0;
    Connection a = world->clicked.connect([&](UiItem&) { ++worldClicks; });
    Connection b = ui->clicked.connect([&](UiItem&) { ++uiClicks; });
    // Both buttons sit under this pixel; the camera with the greater depth is asked first, and its
    // button uses up the press.
    tap(px(0, 0), px(0, 0));
    EXPECT_EQ(uiClicks, 1);
    EXPECT_EQ(worldClicks, 0);
    // With the interface button's collider off, the press falls through to the world camera.
    ui->collider()->setEnabled(false);
    tap(px(0, 0), px(0, 0));
    EXPECT_EQ(uiClicks, 1);
    EXPECT_EQ(worldClicks, 1);
}

TEST_F(UiItemTest, UiItem_OverlayHidesCollidersUnderIt) {
    UiItem* b = makeButton("b", 0, 0);
    int clicks = 0;
    Connection c = b->clicked.connect([&](UiItem&) { ++clicks; });
    // The test gets window pixels; the button's centre is at x 400, inside the covered band.
    input->setOverlayHitTest([](Vec2 p) { return p.x > 300 && p.x < 500; });
    tap(px(0, 0), px(0, 0));
    EXPECT_EQ(clicks, 0);
    // An empty function takes the overlay away again.
    input->setOverlayHitTest({});
    tap(px(0, 0), px(0, 0));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
