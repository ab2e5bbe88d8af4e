#pragma once
// A headless run without the run controller or the people base: the runner, the ground and the
// end-of-run stand-ins from the game's own templates, the run camera ("ToolkitCamera", corner
// origin, followplayer) and the interface camera, the physics layer table, and the run-start
// values the run controller would write. People are `fixtureperson`s: a person of a given size
// with a head collider, registered in g.en, counting the hits it takes. An object "energybar"
// records the energy warnings. Resources: a temporary root with the templates, settings and
// terms the runner uses plus the fixture templates beside this file (a person "en1").
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_replay.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/input_types.hpp"
#include "engine/l10n/l10n_types.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/physics/layer_settings.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/template.hpp"
#include "engine/store/data_folder.hpp"
#include "engine/testing/engine_fixture.hpp"
#include "engine/testing/log_capture.hpp"
#include "engine/text/text_types.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "engine/toolkit/toolkit_system.hpp"
#include "engine/toolkit/toolkit_types.hpp"
#include "engine/tween/register_tween_types.hpp"
#include "engine/tween/tween_system.hpp"
#include "framework/framework_types.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_random.hpp"
#include "gameplay/run/start.hpp"
#include "gameplay/runner/continue_offer.hpp"
#include "gameplay/runner/followplayer.hpp"
#include "gameplay/runner/player.hpp"
#include "gameplay/runner/runner_types.hpp"
#include "gameplay/street/enemy.hpp"
#include "interface/end_types.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"

/// A person of the fixture: its size from `w` and `h`, a member of g.en while it lives.
class fixtureperson : public enemy {
    ENGINE_TYPE(fixtureperson, enemy)
    float w = 0.8f, h = 1.2f;
    int hits = 0;
    /// Goes at once when hit (a person that dies under the runner's feet).
    bool dieonhit = false;
    void awaken() override;
    void started() override { setsize(w, h); }
    void loop() override {}
    void removed() override { std::erase(g.en, engine::Ref<enemy>(this)); }
    void hit() override {
        ++hits;
        if (dieonhit) zub::kill(go, 0);
    }
};

/// Stands in for the energy bar: counts the warnings the runner gives it.
class warnrecorder : public engine::Behaviour {
    ENGINE_TYPE(warnrecorder, engine::Behaviour)
    int warnings = 0;
    void ceknotifyenergynotenough() { ++warnings; }
};

/// A trap the runner can dive into: counts the "hit" messages it gets.
class fixturetrap : public engine::Behaviour {
    ENGINE_TYPE(fixturetrap, engine::Behaviour)
    int hits = 0;
    void hit() { ++hits; }
};

/// The continue button's press as the end screen makes it: the button destroys itself.
class fakecontinue : public engine::Behaviour {
    ENGINE_TYPE(fakecontinue, engine::Behaviour)
    void onPointerDown() override { engine::destroy(&gameObject()); }
};

namespace runnertest {

namespace fs = std::filesystem;

/// Window pixels of the 960 x 540 test screen: the middle, and the pause corner.
inline const engine::Vec2 kMiddle{480, 270};
inline const engine::Vec2 kPauseCorner{930, 20};
/// Window pixel of the continue button (interface (0, -0.45)).
inline const engine::Vec2 kContinueButton{480, 346};

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerRenderTypes();
        engine::registerToolkitTypes();
        engine::registerTextTypes();
        engine::registerPhysicsTypes();
        engine::registerInputTypes();
        engine::registerTweenTypes();
        engine::registerL10nTypes();
        registerFrameworkTypes();
        registerRunnerTypes();
        registerEndTypes();  // the end-of-run pieces' templates
        fixtureperson::staticType();
        warnrecorder::staticType();
        fixturetrap::staticType();
        fakecontinue::staticType();
        engine::setDebugLogging(true);
        engine::setLogToStderr(false);
        StateRecord::reset();
        zub::seedRandom(7);
        engine::random().reseed(7);
        setContinueAdReady({});
        engine::Screen::setSize(960, 540);
        engine::Screen::setDpi(96.f);

        root = fs::temp_directory_path() / ("runner_test_" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* d : {"prefabs", "settings", "l10n"})
            fs::create_directories(root / d);
        const fs::path content = fs::path(TEST_FIXTURES_DIR).parent_path() / "content";
        for (const char* p : {"runner", "groundcollider", "beam", "trampoline", "fxbounce",
                              "fxhit", "fxhitpencil", "fxtrampoline", "fxrotatingrays2",
                              "popgoal", "buttoncontinue", "popend"})
            fs::copy_file(content / "prefabs" / (std::string(p) + ".json"),
                          root / "prefabs" / (std::string(p) + ".json"));
        fs::copy_file(content / "settings" / "physics.json", root / "settings" / "physics.json");
        for (const auto& f : fs::directory_iterator(content / "l10n"))
            fs::copy_file(f.path(), root / "l10n" / f.path().filename());
        const fs::path fixtures = fs::path(TEST_FIXTURES_DIR) / "gameplay_runner" / "fixtures";
        for (const auto& f : fs::directory_iterator(fixtures / "prefabs"))
            fs::copy_file(f.path(), root / "prefabs" / f.path().filename(),
                          fs::copy_options::overwrite_existing);
        // The generated atlases, so the templates' pictures resolve as in the game.
        fs::create_directory_symlink(fs::path(TEST_RESOURCES_DIR) / "atlas", root / "atlas");
        // The fonts and the text icons, so the end-of-run labels lay out as in the game.
        fs::create_directory_symlink(fs::path(TEST_RESOURCES_DIR) / "fonts", root / "fonts");
        fs::create_directory_symlink(fs::path(TEST_RESOURCES_DIR) / "text", root / "text");
        engine::Resources::setRoot(root);
        // The fixture's own engine starts with no templates, tables or layer names of an
        // earlier test, and takes its data folder from here.
        engine::DataFolder::setOverride(root / "data");  // the crash saves the run's coins

        engine::InputConfig ic;
        ic.pollWindowEvents = false;
        input = &core.engine->addSystem<engine::InputSystem>(ic);
        physics = &core.engine->addSystem<engine::PhysicsWorld>();
        core.engine->addSystem<engine::ToolkitSystem>();
        core.engine->addSystem<engine::TweenSystem>();
        if (auto table = engine::LayerSettings::load("physics"))
            engine::applyLayerSettings(*table, physics);

        runstart();
        makecameras();
        ground = instantiate("groundcollider");
        popgoal = instantiate("popgoal");
        buttoncontinue = instantiate("buttoncontinue");
        popend = instantiate("popend");
        energybar = engine::GameObject::create("energybar");
        warn = energybar->addComponent<warnrecorder>();
    }

    void TearDown() override {
        setContinueAdReady({});
        core.engine.reset();
        StateRecord::reset();
        fs::remove_all(root);
    }

    /// The run controller's own start values, then the ones it would take from the shop rows.
    void runstart() {
        applyRunStartValues();
        g.yland = g.ylandnormal;
        g.bgstart = g.bgnow = kBgStreet;
        g.playername = "p1";
        g.VOhappy = g.VOhappy1;
        g.VOlose = g.VOlose1;
        g.enemytype = {"en1"};
    }

    void makecameras() {
        engine::GameObject* cam = engine::GameObject::create("ToolkitCamera");
        cam->transform().setPosition({0, 0, -10});
        cam->addComponent<engine::Camera>();
        auto* tk = cam->addComponent<engine::ToolkitCamera>();
        tk->targetResolution = {1136, 640};
        tk->pixelsPerUnit = 200;
        tk->origin = engine::CameraOrigin::Corner;
        follow = cam->addComponent<followplayer>();
        g.camera = tk;
        engine::GameObject* gui = engine::GameObject::create("GUIcamera");
        gui->transform().setPosition({0, 0, -10});
        auto* guicam = gui->addComponent<engine::Camera>();
        guicam->depth = 1;
        guicam->cullingMask = 1u << 5;
        guicam->clearFlags = engine::CameraClearFlags::Nothing;
        auto* guitk = gui->addComponent<engine::ToolkitCamera>();
        guitk->targetResolution = {1136, 640};
        guitk->pixelsPerUnit = 200;
        g.GUIcam = guitk;
    }

    /// A copy of the template named as the scene would name it (no "(Clone)").
    static engine::GameObject* instantiate(const std::string& key) {
        auto tpl = engine::TemplateLibrary::global().get(key);
        if (!tpl) return nullptr;
        return tpl->instantiate(nullptr, &key);
    }

    /// The runner, at x; its walk-in starts on the next tick.
    player* makerunner(float x = 0) {
        engine::GameObject* o = instantiate("runner");
        zub::setpos(o, x, g.ylandnormal);
        runner = o->getComponent<player>();
        return runner;
    }

    /// A person standing on the street at x.
    fixtureperson* person(float x, float w = 0.8f, float h = 1.2f, const std::string& kind = "en1") {
        engine::GameObject* o = zub::make("en1", x, g.ylandnormal, nullptr, "all", 0);
        o->setName(kind + "(Clone)");
        auto* p = o->getComponent<fixtureperson>();
        p->nama = kind;
        p->w = w;
        p->h = h;
        // The head collider's size follows the person's.
        engine::GameObject* head = &o->transform().find("headcollider")->gameObject();
        zub::setpos(head, 0, h - 0.15f);
        head->getComponent<engine::BoxCollider2D>()->size = {w * 0.9f, 0.3f};
        return p;
    }
    /// n people from x0, `step` apart (centre to centre).
    /// A bare collider of that tag and physics layer at (x, y), w x h, with a trap that counts
    /// its hits; named `name`.
    engine::GameObject* thing(const std::string& name, const std::string& tag,
                              const std::string& layer, float x, float y, float w, float h) {
        engine::GameObject* o = engine::GameObject::create(name);
        o->setTag(tag);
        o->setLayer(engine::LayerMask::nameToLayer(layer));
        zub::setpos(o, x, y);
        auto* box = o->addComponent<engine::BoxCollider2D>();
        box->size = {w, h};
        box->isTrigger = true;
        o->addComponent<fixturetrap>();
        return o;
    }
    /// Puts a started runner in free flight at (x, y), still, taps open.
    void hover(float x, float y) {
        runner->state = runningstate;
        runner->setpos(x, y);
        runner->ys = 0;
        runner->grav = 0;
        runner->nojump = 0;
        runner->pressing = false;
    }
    std::vector<fixtureperson*> line(float x0, int n, float step = 1.f) {
        std::vector<fixtureperson*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(person(x0 + step * i));
        return out;
    }

    void tick(int n = 1) { core.tick(n); }
    /// Ticks until `cond` holds, at most `limit` ticks; true when it held.
    template <class F>
    bool tickuntil(F cond, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (cond()) return true;
            tick();
        }
        return cond();
    }
    int frame() const { return core.engine->time().frameCount(); }

    void press(engine::Vec2 at = kMiddle) { input->queuePointerDown(at); }
    void release() { input->queuePointerUp(); }
    /// Walks the runner in and lets it jump by itself, then waits until it is falling.
    void walkin() {
        ASSERT_TRUE(tickuntil([&] { return runner->state == runningstate; }));
    }
    float camx() const { return g.camera->transform().position().x; }
    float camy() const { return g.camera->transform().position().y; }
    float zoom() const { return g.camera->zoom; }
    int live(const std::string& name) const {
        int n = 0;
        for (engine::GameObject* o : core.engine->allObjects())
            if (o->isAlive() && o->name() == name) ++n;
        return n;
    }

    engine::testkit::CoreEngine core;
    engine::testkit::LogCapture log;
    fs::path root;
    engine::InputSystem* input = nullptr;
    engine::PhysicsWorld* physics = nullptr;
    followplayer* follow = nullptr;
    player* runner = nullptr;
    engine::GameObject* ground = nullptr;
    engine::GameObject* popgoal = nullptr;
    engine::GameObject* buttoncontinue = nullptr;
    engine::GameObject* popend = nullptr;
    engine::GameObject* energybar = nullptr;
    warnrecorder* warn = nullptr;
};

}  // namespace runnertest
