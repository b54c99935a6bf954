/*
 * Times one engine frame with 200 small moving components in the world, 50 of which also keep an
 * endless waiting routine alive.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

#include <benchmark/benchmark.h>

namespace {

// About as much work per frame as a typical game component: read the clock, move a little.
class BenchSpinner : public engine::Component {
public:
    void Update() override { transform().rotateAround({0, 2, 0}, {0, 0, -1}, 80.0f * engine::Time::deltaTime()); }
};

engine::Routine tick()
{
    for (;;) co_await engine::WaitForSeconds(0.25);
}

void BM_EngineFrame(benchmark::State& state)
{
    engine::Log::setEchoToStderr(false);
    engine::World world;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* o = world.createObject("spinner");
        // A 20 by 10 grid with 0.2 between neighbours: i = 27 is column 7, row 1, at (-0.6, -1.8).
        o->transform().setPosition({static_cast<float>(i % 20) * 0.2f - 2.0f, static_cast<float>(i / 20) * 0.2f - 2.0f, 0});
        auto* c = o->addComponent<BenchSpinner>();
        world.awaken(*o);
        // Started only once the object is awake. At 60 steps a second the 0.25 s wait spans about
        // 15 frames, so each routine resumes about four times per game second.
        if (i < 50) c->StartCoroutine(tick());
    }
    for (auto _ : state) {
        world.step(1.0 / 60.0);
        engine::Input::endFrame();
    }
    state.counters["routines"] = static_cast<double>(world.runningRoutines());
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineFrame);

} // namespace
