#pragma once
// The pop-ups and the end-of-run pieces on the game's own templates, terms and fonts (the built
// resource folder), in a headless engine with routines, tweens and the framework host; a fresh
// `g` with the layer counters, and a temporary data folder for the saves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/input_types.hpp"
#include "engine/l10n/l10n_types.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/render/render_types.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/template.hpp"
#include "engine/store/data_folder.hpp"
#include "engine/store/save_store.hpp"
#include "engine/testing/engine_fixture.hpp"
#include "engine/testing/log_capture.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/text/text_types.hpp"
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
#include "gameplay/runner/runner_types.hpp"
#include "interface/end_types.hpp"
#include "interface/endinfo.hpp"
#include "interface/popups.hpp"
#include "state/g.hpp"
#include "state/rules/commonclass.hpp"
#include "tests/interface_types.hpp"

namespace endtest {

namespace fs = std::filesystem;

class EndTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtureTypes::registerInterfaceBase();
        registerRunnerTypes();
        registerEndTypes();
        engine::setDebugLogging(true);
        engine::setLogToStderr(false);
        StateRecord::reset();
        popups::reset();
        zub::resetButtonSlots();
        engine::SpriteCollection::clearRegistry();
        engine::Resources::setRoot(TEST_RESOURCES_DIR);
        data = fs::temp_directory_path() / ("end_test_" + std::to_string(::getpid()));
        fs::remove_all(data);
        engine::DataFolder::setOverride(data);
        zub::seedRandom(7);
        engine::random().reseed(7);
        engine::InputConfig ic;
        ic.pollWindowEvents = false;
        core.engine->addSystem<engine::InputSystem>(ic);
        core.engine->addSystem<engine::PhysicsWorld>();
        core.engine->addSystem<engine::ToolkitSystem>();
        core.engine->addSystem<engine::TweenSystem>();
        zub::clearsortingorders();
        engine::GameObject::create("__zubcall")->addComponent<zubcall>();
    }
    void TearDown() override {
        // Closed while the fixture's folder is still the engine's: afterwards it would reopen
        // in the folder of no engine.
        engine::saveStore().close();
        core.engine.reset();
        fs::remove_all(data);
        engine::SpriteCollection::clearRegistry();
        zub::resetButtonSlots();
        popups::reset();
        StateRecord::reset();
        engine::setLogToStderr(true);
    }
    void tick(int n = 1) { core.tick(n); }
    int frame() const { return core.engine->time().frameCount(); }
    /// Ticks until `cond` holds, at most `limit` ticks; the ticks taken, or -1.
    template <class F>
    int ticksuntil(F cond, int limit = 600) {
        for (int i = 0; i <= limit; ++i) {
            if (cond()) return i;
            tick();
        }
        return -1;
    }
    /// A copy of a scene piece's template named as the scene names it (no "(Clone)").
    static engine::GameObject* piece(const std::string& key) {
        auto tpl = engine::TemplateLibrary::global().get(key);
        return tpl ? tpl->instantiate(nullptr, &key) : nullptr;
    }
    static engine::RichTextLabel* label(engine::GameObject* root, const std::string& child) {
        engine::Transform* t = root ? root->transform().find(child) : nullptr;
        return t ? t->gameObject().getComponent<engine::RichTextLabel>() : nullptr;
    }
    static int live(const std::string& name) {
        return static_cast<int>(zub::findallgameobjectswithname(name).size());
    }

    fs::path data;
    engine::testkit::CoreEngine core;
    engine::testkit::LogCapture log;
};

}  // namespace endtest
