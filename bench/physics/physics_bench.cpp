// One physics tick of a run: 300 kinematic sensors (heads, traps) moved by code every tick,
// a ground, a runner body, and the tap's 3 circle casts. Goal: under 0.3 ms per tick.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_types.hpp"

using namespace engine;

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
    for (int i = 0; i < 300; ++i) {
        GameObject* go = GameObject::create("head");
        go->transform().setPosition({i * 1.0f, 1.5f, 0});
        go->addComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        auto* c = go->addComponent<BoxCollider2D>();
        c->size = {0.6f, 0.3f};
        c->isTrigger = true;
        heads.push_back(go);
    }
    const float rad = 0.017453292f;
    const Vec2 dirs[3] = {{std::cos(-60 * rad), std::sin(-60 * rad)},
                          {std::cos(-59 * rad), std::sin(-59 * rad)},
                          {std::cos(-61 * rad), std::sin(-61 * rad)}};
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; moveHeads && i < heads.size(); ++i) {
            float x = static_cast<float>(i) - 0.02f * frame;
            heads[i]->transform().setPosition({x, 1.5f + 0.05f * std::sin(frame * 0.1f + i), 0});
        }
        runner->transform().setPosition({0.05f * frame, 3, 0});
        eng.tick();
        for (const Vec2& d : dirs)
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
