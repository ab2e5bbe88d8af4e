#pragma once
// Shared set-up of the pause, dialog and instructions tests: the HUD fixture (engine, tweens,
// physics, input, terms, a runner stand-in) on the built resources, so the real templates
// ("pausescreen", "popquit", "popreset", "popexit", "instructions", "trailinstruction") come
// with their pictures and part animations. A scene button stands for the HUD's buttons, whose
// collider the modal levels switch off and back on. Presses go through the pointer's road: a
// button that does not accept the pointer is not pressed.
#include <string>
#include <vector>

#include "engine/input/ui_item.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zubanimation.hpp"
#include "interface/pause_types.hpp"
#include "interface/pausebutton.hpp"
#include "interface/pausescreen.hpp"
#include "tests/interface_hud/hud_fixture.hpp"

namespace pausetest {

class PauseTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        registerPauseTypes();
        engine::Resources::setRoot(TEST_RESOURCES_DIR);
        engine::SpriteCollection::setResolutionVariant("1x");
        // The pages these screens draw from: buttons and panels, the demonstrations' people
        // and the things to avoid.
        for (const std::string& key : engine::Resources::listFolder("atlas", {".json"})) {
            const std::string n = key.substr(key.rfind('/') + 1);
            if (n.rfind("interface", 0) && n.rfind("actors", 0) && n.rfind("people", 0)) continue;
            auto c = engine::SpriteCollection::load(key);
            if (!c) continue;
            g.allatlas[n] = c;
            for (auto& d : c->definitions())
                g.zubpic.emplace(d.name, c->name());
        }
        for (const char* a : {"instruction1", "instruction2", "pointer", "helicopter1", "coprun",
                              "garbage"})
            zub::parseXMLzubanimation(a);
        zub::initzubanidepth();
        g.jumpcount = 1;
        runner(runningstate);
        engine::GameObject* b = engine::GameObject::create("hudbutton");
        hudbox = b->addComponent<engine::BoxCollider2D>();
        b->addComponent<engine::UiItem>();
    }

    /// Presses and releases the button over it, as a tap does; false when it takes no pointer.
    static bool tap(engine::GameObject* o) {
        auto* item = o ? o->getComponent<engine::UiItem>() : nullptr;
        if (!item || !item->acceptsPointer()) return false;
        item->simulatePress();
        item->simulateRelease(true);
        return true;
    }
    static bool tap(const std::string& path) { return tap(zub::find(path)); }
    static bool accepts(const std::string& path) {
        engine::GameObject* o = zub::find(path);
        auto* item = o ? o->getComponent<engine::UiItem>() : nullptr;
        return item && item->acceptsPointer();
    }
    /// Live objects of that name, anywhere.
    static int live(const std::string& name) {
        return static_cast<int>(zub::findallgameobjectswithname(name).size());
    }
    /// The pause screen as the corner button makes it, after its first frame.
    pausescreen* openPause() {
        zub::make("pausescreen", 0, 0, nullptr, "all", 0);
        tick();
        engine::GameObject* o = zub::find("pausescreen(Clone)");
        return o ? o->getComponent<pausescreen>() : nullptr;
    }
    bool paused() const { return g.paused == 1 && core.engine->time().timeScale() == 0.f; }

    engine::BoxCollider2D* hudbox = nullptr;
};

}  // namespace pausetest
