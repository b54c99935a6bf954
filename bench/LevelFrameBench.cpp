#include "config/GameConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "profile/Player.h"
#include "round/GamePlayControl.h"
#include "round/wagonController.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <memory>

// The real level scene's frame, headless and undrawn, against a bare Box2D world holding copies
// of that level's own bodies: the ratio is what our engine and the game cost above the physics.
namespace {

constexpr float kStep = 1.0f / 60.0f;

void playOneFrame(engine::World& world)
{
    if (!wagonController::isDragDown && !wagonController::isDragUp) engine::Input::press({0, -1});
    world.step(kStep);
    engine::Input::endFrame();
    engine::Input::release();
    if (GamePlayControl* session = GamePlayControl::Instance()) session->time = 60;
    GamePlayControl::countItems = 100;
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
    for (int i = 0; i < 90; ++i) playOneFrame(world);
    std::unique_ptr<b2World> bare = copyBodies(physics.box2d());

    using Clock = std::chrono::steady_clock;
    Clock::duration levelTime{};
    Clock::duration bareTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        playOneFrame(world);
        const auto t1 = Clock::now();
        bare->Step(kStep, 8, 3);
        const auto t2 = Clock::now();
        levelTime += t1 - t0;
        bareTime += t2 - t1;
    }
    const double frames = static_cast<double>(state.iterations());
    const double levelUs = std::chrono::duration<double, std::micro>(levelTime).count() / frames;
    const double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / frames;
    state.counters["bodies"] = physics.box2d().GetBodyCount();
    state.counters["level_us"] = levelUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = levelUs / bareUs;
}

void BM_LevelFrameAgainstBox2d(benchmark::State& state) { levelAgainstBareBox2d(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_LevelFrameAgainstBox2d)->Arg(3)->Arg(50)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
