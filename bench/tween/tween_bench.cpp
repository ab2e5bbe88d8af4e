// One step of 5,000 running position tweens (each on its own object), the load of a busy scene.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/tween_api.hpp"
#include "engine/tween/tween_system.hpp"

namespace {

// Setup runs once, ahead of the timed loop, so object and tween creation stay out of the
// measurement.
void BM_StepPositionTweens(benchmark::State& state) {
    engine::Engine eng;
    auto& tweens = eng.addSystem<engine::TweenSystem>();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* go = engine::GameObject::create("mover");
        // Endless yoyo loops keep the tweens busy however many iterations the library picks; a
        // single 1.5 s run would finish and leave later steps with less work.
        engine::tween::localMoveTo(go->transform(), {static_cast<float>(i % 17), 3.f, 0.f}, 1.5f)
            .setLoops(-1, engine::LoopType::Yoyo)
            .setEase(engine::Ease::InOutSine);
    }
    const float dt = static_cast<float>(engine::Time::kTickSeconds);
    for (auto _ : state) {
        tweens.step(dt, dt);
        benchmark::ClobberMemory();
    }
    // Counts n tweens per iteration, so the reported rate is tweens stepped per second.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StepPositionTweens)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
