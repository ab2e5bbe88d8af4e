// Physics ticks of a run. Goal: under 0.3 ms per tick.
//
// BM_PhysicsTickRunStreet is a street as the run has it: the runner (a kinematic body with a
// trigger) moving on by 0.08 per frame, the ground, people with a "headcollider" trigger child
// over 18 units from 4 behind the runner (the view at the widest zoom, 0.4, is 14.2 wide; people
// are made 2 beyond its right edge and die 2 behind its left one; every other one walks), 3
// standing traps, 2 flying obstacles, an arc of 8 coin triggers, the pause button, and the tap's
// 3 circle casts. The argument is how many people stand in that stretch: 8 at the usual pitch
// of a person and a gap (about 2.2 units), 24 for a crowd.
//
// BM_PhysicsTick300Sensors3Casts is the stress case: 300 kinematic sensors moved every tick.
#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_types.hpp"

using namespace engine;

namespace {

const float kRad = 0.017453292f;
const Vec2 kTapDirections[3] = {{std::cos(-60 * kRad), std::sin(-60 * kRad)},
                                {std::cos(-59 * kRad), std::sin(-59 * kRad)},
                                {std::cos(-61 * kRad), std::sin(-61 * kRad)}};

GameObject* trigger(const char* name, Vec2 at, Vec2 size, bool body) {
    GameObject* go = GameObject::create(name);
    go->transform().setPosition({at.x, at.y, 0});
    if (body) go->addComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    auto* c = go->addComponent<BoxCollider2D>();
    c->size = size;
    c->isTrigger = true;
    return go;
}

// A person: the moving object with a kinematic body, its head trigger on a child.
GameObject* person(float x) {
    GameObject* go = GameObject::create("en1(Clone)");
    go->transform().setPosition({x, -0.5f, 0});
    go->addComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    GameObject* head = trigger("headcollider", {x, 0.4f}, {0.6f, 0.3f}, false);
    head->setTag("head");
    head->transform().setParent(&go->transform(), true);
    return go;
}

}  // namespace

static void BM_PhysicsTickRunStreet(benchmark::State& state) {
    const int people = static_cast<int>(state.range(0));
    const float spacing = 18.f / static_cast<float>(people);
    setLogToStderr(false);
    registerPhysicsTypes();
    Engine eng;
    auto& world = eng.addSystem<PhysicsWorld>();
    GameObject* ground = GameObject::create("groundcollider");
    ground->transform().setPosition({0, -1, 0});
    ground->addComponent<BoxCollider2D>()->size = {4000, 1};
    GameObject* runner = trigger("player", {0, 0.5f}, {0.4f, 0.8f}, true);
    std::vector<GameObject*> movers;
    for (int i = 0; i < 3; ++i)
        trigger("garbage(Clone)", {3.f + 4.f * i, -0.3f}, {0.8f, 0.6f}, false);
    for (int i = 0; i < 2; ++i)
        movers.push_back(trigger("duck(Clone)", {6.f + 3.f * i, 2.f}, {0.5f, 0.3f}, true));
    for (int i = 0; i < 8; ++i) {
        GameObject* coin = GameObject::create("bigcoin");
        coin->transform().setPosition({8.f + 0.4f * i, 1.f + std::sin(i * 0.4f), 0});
        auto* c = coin->addComponent<CircleCollider2D>();
        c->radius = 0.15f;
        c->isTrigger = true;
    }
    GameObject* pause = GameObject::create("pausebutton");
    pause->transform().setPosition({2.5f, 1.3f, 0});
    pause->addComponent<BoxCollider2D>()->size = {0.4f, 0.4f};
    std::deque<GameObject*> line;
    for (int i = 0; i < people; ++i)
        line.push_back(person(-4.f + spacing * i));
    eng.tick();

    int frame = 0;
    for (auto _ : state) {
        ++frame;
        const float rx = 0.08f * frame;
        runner->transform().setPosition({rx, 0.5f, 0});
        for (size_t i = 0; i < line.size(); i += 2) {
            Transform& t = line[i]->transform();
            t.setPosition(t.position() + Vec3(-0.01f, 0, 0));
        }
        for (GameObject* m : movers) {
            Transform& t = m->transform();
            t.setPosition(t.position() + Vec3(-0.05f, 0.01f * std::sin(frame * 0.1f), 0));
        }
        while (!line.empty() && line.front()->transform().position().x < rx - 4.f) {
            eng.destroy(line.front());
            line.pop_front();
        }
        while (line.empty() || line.back()->transform().position().x < rx + 14.f - spacing)
            line.push_back(
                person(line.empty() ? rx : line.back()->transform().position().x + spacing));
        eng.tick();
        for (const Vec2& d : kTapDirections)
            benchmark::DoNotOptimize(world.circleCast({rx, 0.5f}, 0.3f, d));
    }
}
BENCHMARK(BM_PhysicsTickRunStreet)->Arg(8)->Arg(24)->Unit(benchmark::kMicrosecond);

static void BM_PhysicsTick300Sensors3Casts(benchmark::State& state) {
    const bool moveHeads = state.range(0) != 0;
    const bool cast = state.range(1) != 0;
    registerPhysicsTypes();
    Engine eng;
    auto& world = eng.addSystem<PhysicsWorld>();
    GameObject* ground = GameObject::create("ground");
    ground->transform().setPosition({150, -1, 0});
    ground->addComponent<BoxCollider2D>()->size = {400, 1};
    GameObject* runner = GameObject::create("runner");
    runner->transform().setPosition({0, 3, 0});
    runner->addComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    runner->addComponent<CircleCollider2D>()->radius = 0.3f;
    std::vector<GameObject*> heads;
    for (int i = 0; i < 300; ++i)
        heads.push_back(trigger("head", {i * 1.0f, 1.5f}, {0.6f, 0.3f}, true));
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; moveHeads && i < heads.size(); ++i) {
            float x = static_cast<float>(i) - 0.02f * frame;
            heads[i]->transform().setPosition({x, 1.5f + 0.05f * std::sin(frame * 0.1f + i), 0});
        }
        runner->transform().setPosition({0.05f * frame, 3, 0});
        eng.tick();
        for (const Vec2& d : kTapDirections)
            if (cast) benchmark::DoNotOptimize(world.circleCast({0.05f * frame, 3}, 0.4f, d));
    }
}
// Args: heads moved by code (1) or standing (0); casts made (1) or not (0). {1, 1} is the goal
// case.
BENCHMARK(BM_PhysicsTick300Sensors3Casts)
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
