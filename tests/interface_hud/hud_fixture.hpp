#pragma once
// Shared set-up of the HUD tests: a headless engine with the routine scheduler, tweens, physics
// and input, the hand-written content as the resource root (the real templates and terms), a
// fresh `g`, the framework host "__zubcall", the framework's trace captured, and a stand-in for
// the runner that the tests set (no runner: state -1).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/input_types.hpp"
#include "engine/l10n/l10n_types.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/render/render_types.hpp"
#include "engine/scene/resources.hpp"
#include "engine/testing/engine_fixture.hpp"
#include "engine/testing/log_capture.hpp"
#include "engine/text/text_types.hpp"
#include "engine/toolkit/sliced_sprite.hpp"
#include "engine/toolkit/sprite.hpp"
#include "engine/toolkit/sprite_collection.hpp"
#include "engine/toolkit/toolkit_system.hpp"
#include "engine/toolkit/toolkit_types.hpp"
#include "engine/tween/register_tween_types.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/ui_types.hpp"
#include "framework/framework_types.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_random.hpp"
#include "framework/zubcall.hpp"
#include "gameplay/runner/player.hpp"
#include "interface/energybar.hpp"
#include "interface/hud_runner.hpp"
#include "interface/hud_types.hpp"
#include "state/g.hpp"
#include "tests/interface_types.hpp"

namespace hudtest {

inline std::filesystem::path contentdir() {
    return std::filesystem::path(TEST_FIXTURES_DIR) / ".." / "content";
}

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtureTypes::registerInterfaceBase();
        registerHudTypes();
        engine::setDebugLogging(true);
        engine::setLogToStderr(false);
        StateRecord::reset();
        engine::SpriteCollection::clearRegistry();
        engine::Resources::setRoot(contentdir());
        zub::seedRandom(7);
        engine::random().reseed(7);
        zub::resetButtonSlots();
        core.engine->addSystem<engine::InputSystem>();
        core.engine->addSystem<engine::PhysicsWorld>();
        core.engine->addSystem<engine::ToolkitSystem>();
        core.engine->addSystem<engine::TweenSystem>();
        zub::clearsortingorders();
        host = engine::GameObject::create("__zubcall")->addComponent<zubcall>();
        hud::setrunnerstandin(hud::runnerview{});
    }
    void TearDown() override {
        hud::setrunnerstandin(std::nullopt);
        zub::resetButtonSlots();
        engine::SpriteCollection::clearRegistry();
        StateRecord::reset();
        engine::setLogToStderr(true);
    }
    void tick(int n = 1) { core.tick(n); }
    /// The runner as the HUD sees it.
    void runner(int state, bool trampolining = false) {
        hud::setrunnerstandin(hud::runnerview{true, state, trampolining});
    }
    /// An energy bar as the HUD places it: a frame and a bar sprite of x scale `fullska`
    /// (no picture: the tests read scales and colours, not pixels) at `pos`.
    energybar* makebar(float fullska = 1.5f, engine::Vec3 pos = {0.f, 1.36f, 0.f}) {
        engine::GameObject* o = engine::GameObject::create("energybar");
        o->transform().setPosition(pos);
        o->setActive(false);
        engine::GameObject* f = engine::GameObject::create("frame");
        f->transform().setParent(&o->transform(), false);
        auto* frame = f->addComponent<engine::SlicedSprite>();
        engine::GameObject* b = engine::GameObject::create("bar");
        b->transform().setParent(&o->transform(), false);
        auto* bar = b->addComponent<engine::Sprite>();
        bar->scale = {fullska, 0.2f, 1.f};
        auto* eb = o->addComponent<energybar>();
        eb->frame = frame;
        eb->bar = bar;
        o->setActive(true);
        return eb;
    }
    /// Frames the trace line of a sound request appeared in so far (muted or not, played or
    /// missing, every request traces its name once).
    int soundrequests(const std::string& name) const { return log.count("Sound " + name + " "); }

    engine::testkit::CoreEngine core;
    engine::testkit::LogCapture log;
    zubcall* host = nullptr;
};

}  // namespace hudtest
