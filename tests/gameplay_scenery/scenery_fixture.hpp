#pragma once
// Shared set-up of the scenery tests: the framework fixture on the generated resources (the
// game's scenery templates and atlases), the scenery and runner types, the run camera (corner
// origin) and the backdrop camera as the run scene has them, and a landscape screen (half width
// 2.84, height 3.2). Helpers make pieces, move the camera and publish its limits as the run
// controller does, and show a scenery root through a runner stand whose `movebg` moves the
// layers (the runner never starts or loops).
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/template.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_random.hpp"
#include "gameplay/runner/player.hpp"
#include "gameplay/runner/runner_types.hpp"
#include "gameplay/scenery/bgslice.hpp"
#include "gameplay/scenery/scenery_piece.hpp"
#include "gameplay/scenery/scenery_types.hpp"
#include "state/g.hpp"
#include "tests/framework/fw_fixture.hpp"

namespace scenerytest {

/// Moves the run camera by `speed` every frame, publishes its limits as the run controller
/// does, and lets the runner stand move the layers of the current background.
class cameradriver : public engine::Behaviour {
    ENGINE_TYPE(cameradriver, engine::Behaviour)
    float speed = 0;
    engine::Ref<player> runner;
    void update() override {
        engine::ToolkitCamera* cam = g.camera.get();
        if (!cam) return;
        engine::Vec3 p = cam->transform().localPosition();
        if (g.paused == 0) p.x += speed;
        cam->transform().setLocalPosition(p);
        g.camxmin = p.x;
        g.camxmax = g.camxmin + cam->screenExtents().xMax();
        if (player* r = runner.get(); r && g.paused == 0) {
            r->xs = speed;
            r->movebg();
        }
    }
};

inline void registerDriver() {
    cameradriver::staticType();
}

class SceneryTest : public fw::FrameworkTest {
protected:
    void SetUp() override {
        fw::FrameworkTest::SetUp();
        registerSceneryTypes();
        registerRunnerTypes();
        registerDriver();
        engine::Resources::setRoot(TEST_RESOURCES_DIR);
        engine::SpriteCollection::clearRegistry();
        g.allatlas.clear();
        g.zubpic.clear();
        fw::registerFixtureContent();  // now the game's atlases
        engine::Screen::setSize(960, 540);
        g.landscapemode = true;
        g.screenwid = 5.68f;
        g.screenhei = 3.2f;
        g.hscreenwid = 2.84f;
        g.hscreenhei = 1.6f;
        g.ylandnormal = 0.1f;
        g.timeska = 1;
        g.bgnow = g.bgstart = 1;
        zub::seedRandom(3);
        engine::random().reseed(3);
        makecameras();
    }

    /// From now on the run camera moves by `speed` every frame and the runner stand (once
    /// `worlds` made it) moves the layers; the limits follow the camera.
    void drive(float speed) {
        if (!driver) driver = engine::GameObject::create("driver")->addComponent<cameradriver>();
        driver->speed = speed;
        driver->runner = stand;
    }
    /// Sets the camera limits directly (no driver).
    static void view(float xmin, float xmax) {
        g.camxmin = xmin;
        g.camxmax = xmax;
    }
    int traces(const std::string& text) const { return log.count(text); }

    void makecameras() {
        engine::GameObject* go = engine::GameObject::create("ToolkitCamera");
        go->setTag("MainCamera");
        auto* cam = go->addComponent<engine::Camera>();
        cam->clearFlags = engine::CameraClearFlags::DepthOnly;
        cam->cullingMask = ~((1u << 5) | (1u << kSkyRenderLayer));
        runcam = go->addComponent<engine::ToolkitCamera>();
        runcam->targetResolution = {1136, 640};
        runcam->pixelsPerUnit = 200;
        runcam->origin = engine::CameraOrigin::Corner;
        runcam->zoom = 0.4f;
        go->transform().setLocalPosition({-2.5f, 0, -10});
        runcam->apply();
        g.camera = runcam;
        engine::GameObject* bg = engine::GameObject::create("BGcamera");
        auto* bgcam = bg->addComponent<engine::Camera>();
        bgcam->depth = -1;
        bgcam->backgroundColor = kSky;
        bgcam->cullingMask = 1u << kSkyRenderLayer;
        auto* bgtk = bg->addComponent<engine::ToolkitCamera>();
        bgtk->targetResolution = {1136, 640};
        bgtk->pixelsPerUnit = 200;
        bg->transform().setLocalPosition({0, 0, -10});
        bgtk->apply();
        limits();
    }

    /// Puts the run camera's left edge at x and publishes the limits.
    void camerax(float x) {
        runcam->transform().setLocalPosition({x, runcam->transform().localPosition().y, -10});
        limits();
    }
    void limits() {
        g.camxmin = runcam->transform().localPosition().x;
        g.camxmax = g.camxmin + runcam->screenExtents().xMax();
    }

    /// A copy of the template at local (x, y) under `parent`, as a piece makes its successor.
    engine::GameObject* make(const std::string& key, float x, float y,
                             engine::Transform* parent = nullptr) {
        return zub::make(key, x, y, parent, "all", 0);
    }
    /// A template written in the test, made like any other.
    static void fakeTemplate(const std::string& key, const std::string& json) {
        g.prefabs[key] = engine::Template::fromText(json, "test " + key, key);
    }
    /// An empty layer at the origin, like the parallax layers of a scenery root.
    engine::Transform* layer(const std::string& name = "layer") {
        return &engine::GameObject::create(name)->transform();
    }

    /// Live objects named `name`, in creation order.
    std::vector<engine::GameObject*> named(const std::string& name) const {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* o : core.engine->allObjects())
            if (o->isAlive() && o->name() == name) out.push_back(o);
        return out;
    }
    /// A row grown for `frames` frames with the view's right edge at `until` (nothing dies),
    /// then its live pieces.
    std::vector<engine::GameObject*> grow(engine::Transform* row, float until, int frames = 600) {
        view(-1000, until);
        tick(frames);
        return pieces(row);
    }
    /// Live children of a layer, in creation order.
    static std::vector<engine::GameObject*> pieces(engine::Transform* layer) {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* c : layer->children())
            if (c->gameObject().isAlive()) out.push_back(&c->gameObject());
        return out;
    }
    /// Whether the object still lives; a ref, since a dead object's memory goes at the frame's end.
    static bool alive(const engine::Ref<engine::GameObject>& o) { return o.get() != nullptr; }
    static std::string picture(engine::GameObject* o) {
        auto* s = o ? o->getComponent<engine::SpriteBase>() : nullptr;
        return s ? s->picture : "";
    }
    static float lx(engine::GameObject* o) { return o->transform().localPosition().x; }
    static float ly(engine::GameObject* o) { return o->transform().localPosition().y; }

    /// The scenery root `key` as the run scene holds it: named like its key, inactive until shown.
    engine::GameObject* root(const std::string& key) {
        engine::GameObject* holder = engine::GameObject::create("holder");
        holder->setActive(false);
        auto tpl = engine::TemplateLibrary::global().get(key);
        if (!tpl) return nullptr;
        engine::GameObject* r = tpl->instantiate(&holder->transform(), &key);
        r->setActive(false);
        r->transform().setParent(nullptr, false);
        engine::destroy(holder);
        return r;
    }
    /// Every scenery root of the run scene, and a runner stand linked to them and their layers.
    player* worlds() {
        for (const char* k : kRoots)
            root(k);
        engine::GameObject* go = engine::GameObject::create("runner");
        stand = go->addComponent<player>();
        stand->setEnabled(false);
        auto find = [this](const char* n) -> engine::GameObject* {
            auto all = named(n);
            return all.empty() ? nullptr : all.front();
        };
        player& p = *stand;
        p.background1 = find("background1");
        p.background2 = find("background2");
        p.background3 = find("background3");
        p.background4 = find("background4");
        p.background5 = find("background5");
        p.backgroundvoid = find("backgroundvoid");
        p.backgroundspace = find("backgroundspace");
        p.backgroundpaper = find("backgroundpaper");
        p.backgrounddrawing = find("backgrounddrawing");
        p.backgroundbutterflies = find("backgroundbutterflies");
        engine::Ref<engine::GameObject>* layers[] = {
            &p.clouds1,     &p.clouds2,      &p.houses,        &p.fences,        &p.trees1,
            &p.trees2,      &p.parkgrass1,   &p.parkgrass2,    &p.parktrees1,    &p.parktrees2,
            &p.parkclouds1, &p.parkclouds2,  &p.desertroad,    &p.desertland1,   &p.desertland2,
            &p.deserthills, &p.desertclouds1, &p.desertclouds2, &p.fair1,        &p.fairtree1,
            &p.fairtree2,   &p.fairclouds1,  &p.fairclouds2,   &p.void1,         &p.space,
            &p.drawings};
        for (size_t i = 0; i < std::size(layers); ++i)
            *layers[i] = find(kLayers[i]);
        if (driver) driver->runner = stand;
        g.p = stand;
        return stand;
    }
    /// Shows the background `id` through the runner's switch.
    void show(int id) { stand->switchbackground(id); }

    /// Pause as the game pauses: g.paused and time scale 0.
    static void pause(bool on) { zub::pausegame(on); }

    static constexpr const char* kRoots[] = {"background1",     "background2",     "background3",
                                             "background4",     "background5",     "backgroundvoid",
                                             "backgroundspace", "backgroundpaper", "backgrounddrawing",
                                             "backgroundbutterflies"};
    /// The 26 parallax layers, in the order of the runner's fields.
    static constexpr const char* kLayers[] = {
        "clouds1",     "clouds2",      "houses",        "fences",        "trees1",
        "trees2",      "parkgrass1",   "parkgrass2",    "parktrees1",    "parktrees2",
        "parkclouds1", "parkclouds2",  "desertroad",    "desertland1",   "desertland2",
        "deserthills", "desertclouds1", "desertclouds2", "fair1",        "fairtree1",
        "fairtree2",   "fairclouds1",  "fairclouds2",   "void1",         "space",
        "drawings"};
    static inline const engine::Color kSky{0x8F / 255.f, 0xD3 / 255.f, 0xF4 / 255.f, 1};

    engine::ToolkitCamera* runcam = nullptr;
    cameradriver* driver = nullptr;
    player* stand = nullptr;
};

}  // namespace scenerytest
