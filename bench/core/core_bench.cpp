// Engine core costs: idle behaviours per tick, template instantiation, routines per tick.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/scene/template.hpp"
#include "engine/testing/engine_fixture.hpp"

using namespace engine;

namespace {

// Times three loops, each against a test engine of its own: ticking components whose update is
// empty, instantiating and destroying a twenty-object rig, and resuming coroutines that wait one
// frame at a time. The same do-nothing component serves all three, so the time measured is the
// engine's own bookkeeping.
class Idle : public Behaviour {
    ENGINE_TYPE(Idle, Behaviour)
    float value = 0;
    void update() override {}
};
// The JSON template below names this component by the string "BenchIdle", so both spellings must
// change together.
ENGINE_DEFINE_TYPE(Idle, "BenchIdle") {
    t.field("value", &Idle::value);
}

void TickWithIdleBehaviours(benchmark::State& state) {
    testkit::CoreEngine core;
    for (int i = 0; i < state.range(0); ++i)
        GameObject::create("idle")->addComponent<Idle>();
    // Untimed, so whatever new objects cost in their first tick stays out of the result.
    core.tick();
    for (auto _ : state)
        core.engine->tick();
    state.SetLabel(std::to_string(state.range(0)) + " behaviours");
}
BENCHMARK(TickWithIdleBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

std::shared_ptr<Template> twentyObjectTemplate() {
    nlohmann::json root = {{"name", "rig"},
                           {"components", {{{"type", "BenchIdle"}, {"value", 1.5}}}}};
    nlohmann::json kids = nlohmann::json::array();
    // Nineteen children plus the root make the twenty objects.
    for (int i = 0; i < 19; ++i)
        kids.push_back({{"name", "part" + std::to_string(i)},
                        {"position", {i * 0.1, 0, 0}},
                        {"components", {{{"type", "BenchIdle"}, {"value", i}}}}});
    root["children"] = kids;
    return Template::fromJson(root, "bench");
}

void InstantiateAndDestroyTemplate(benchmark::State& state) {
    testkit::CoreEngine core;
    auto t = twentyObjectTemplate();
    const std::string name = "rig(Clone)";
    int n = 0;
    for (auto _ : state) {
        GameObject* go = t->instantiate(nullptr, &name);
        core.engine->destroy(go);
        // The counter rises before the test, so ticks follow the 100th, 200th and later rounds,
        // and their cost is part of the measured time.
        if (++n % 100 == 0) core.engine->tick();  // free the dead in batches, as frames would
    }
}
BENCHMARK(InstantiateAndDestroyTemplate)->Unit(benchmark::kMicrosecond);

// Never returns, so the number of waiting routines stays the same however many iterations run.
Routine waitOneFrameForever() {
    for (;;)
        co_await nextFrame();
}

void TickWithRoutinesWaitingOneFrame(benchmark::State& state) {
    testkit::CoreEngine core;
    GameObject* go = GameObject::create("host");
    auto* owner = go->addComponent<Idle>();
    for (int i = 0; i < state.range(0); ++i)
        startRoutine(*owner, waitOneFrameForever());
    for (auto _ : state)
        core.engine->tick();
}
BENCHMARK(TickWithRoutinesWaitingOneFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
