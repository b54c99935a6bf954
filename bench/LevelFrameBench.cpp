#include "config/GameConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "profile/Player.h"
#include "round/GamePlayControl.h"
#include "round/wagonController.h"

#include "bench/PlayLevel.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <ctime>
#include <filesystem>
#include <memory>

// The real level scene's frame, headless and undrawn, against a bare Box2D world holding copies
// of that level's own bodies: the ratio is what our engine and the game cost above the physics.
namespace {

constexpr float kStep = 1.0f / 60.0f;

double threadMicros()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}


// A world of its own with the same bodies, fixtures and masses as `from`.
std::unique_ptr<b2World> copyBodies(const b2World& from)
{
    auto to = std::make_unique<b2World>(from.GetGravity());
    to->SetAllowSleeping(false);
    for (const b2Body* b = from.GetBodyList(); b != nullptr; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = b->IsFixedRotation();
        b2Body* copy = to->CreateBody(&def);
        for (const b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            b2FixtureDef fixture;
            fixture.shape = f->GetShape();
            fixture.density = f->GetDensity();
            fixture.friction = f->GetFriction();
            fixture.isSensor = f->IsSensor();
            copy->CreateFixture(&fixture);
        }
        if (def.type == b2_dynamicBody) {
            b2MassData mass;
            b->GetMassData(&mass);
            copy->SetMassData(&mass);
        }
    }
    return to;
}

void levelAgainstBareBox2d(benchmark::State& state, int level)
{
    if (!std::filesystem::exists(engine::Resources::sceneFile("NewGamePlay"))) {
        state.SkipWithError("no scene NewGamePlay");
        return;
    }
    engine::Log::setEchoToStderr(false);
    Player::LevelCurent = level;
    Player::scoreTargetEndless = static_cast<long>(GameConfig::listTarget[static_cast<std::size_t>(level - 1)]);
    engine::World world;
    engine::Physics2D& physics = engine::Physics2D::install(world);
    world.loadSceneNow("NewGamePlay");
    for (int i = 0; i < 90; ++i) playLevelFrame(world);
    std::unique_ptr<b2World> bare = copyBodies(physics.box2d());

    // Frame by frame in turns, on the thread's own CPU clock: a busy machine slows both alike.
    double levelTime = 0;
    double bareTime = 0;
    for (auto _ : state) {
        const double t0 = threadMicros();
        playLevelFrame(world);
        const double t1 = threadMicros();
        bare->Step(kStep, 8, 3);
        const double t2 = threadMicros();
        levelTime += t1 - t0;
        bareTime += t2 - t1;
    }
    const double frames = static_cast<double>(state.iterations());
    const double levelUs = levelTime / frames;
    const double bareUs = bareTime / frames;
    state.counters["bodies"] = physics.box2d().GetBodyCount();
    state.counters["level_us"] = levelUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = levelUs / bareUs;
}

// The main menu idling (the autoplayer waits there for stamina) against the level-3 frame.
void BM_MenuFrameAgainstLevelFrame(benchmark::State& state)
{
    engine::Log::setEchoToStderr(false);
    Player::LevelCurent = 3;
    Player::scoreTargetEndless = static_cast<long>(GameConfig::listTarget[2]);
    engine::World level;
    engine::Physics2D::install(level);
    level.loadSceneNow("NewGamePlay");
    for (int i = 0; i < 90; ++i) playLevelFrame(level);
    double levelTime = 0;
    double menuTime = 0;
    {
        engine::World menu;
        engine::Physics2D::install(menu);
        menu.loadSceneNow("NewMainMenu");
        for (int i = 0; i < 90; ++i) menu.step(kStep);
        for (auto _ : state) {
            const double t0 = threadMicros();
            menu.step(kStep);
            engine::Input::endFrame();
            menuTime += threadMicros() - t0;
        }
    }
    // The level's world is current again for as many frames.
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
        const double t0 = threadMicros();
        playLevelFrame(level);
        levelTime += threadMicros() - t0;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["menu_us"] = menuTime / frames;
    state.counters["level_us"] = levelTime / frames;
    state.counters["ratio"] = menuTime / levelTime;
}
BENCHMARK(BM_MenuFrameAgainstLevelFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_LevelFrameAgainstBox2d(benchmark::State& state) { levelAgainstBareBox2d(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_LevelFrameAgainstBox2d)->Arg(3)->Arg(50)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
