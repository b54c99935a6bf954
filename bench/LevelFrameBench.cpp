#include "config/GameConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/DrawQueue.h"
#include "profile/Player.h"
#include "round/GamePlayControl.h"
#include "round/wagonController.h"

#include "bench/PlayLevel.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

// The real level scene's frame, headless and undrawn, against a bare Box2D world holding copies
// of that level's own bodies: the ratio is what our engine and the game cost above the physics.
// A second bare world also moves its copies where the level's game code moved the originals.
namespace {

constexpr float kStep = 1.0f / 60.0f;

double threadMicros()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}


// A world of its own with the same bodies, fixtures and masses as a level's, each body
// remembering the object it was copied from.
struct BareWorld {
    struct Twin {
        b2Body* body;
        engine::Ref<engine::GameObject> object;
    };
    std::unique_ptr<b2World> world;
    std::vector<Twin> twins;
};

BareWorld copyBodies(const b2World& from)
{
    BareWorld to{std::make_unique<b2World>(from.GetGravity()), {}};
    to.world->SetAllowSleeping(false);
    for (const b2Body* b = from.GetBodyList(); b != nullptr; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = b->IsFixedRotation();
        b2Body* copy = to.world->CreateBody(&def);
        engine::GameObject* object = nullptr;
        for (const b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            b2FixtureDef fixture;
            fixture.shape = f->GetShape();
            fixture.density = f->GetDensity();
            fixture.friction = f->GetFriction();
            fixture.isSensor = f->IsSensor();
            copy->CreateFixture(&fixture);
            if (const engine::Collider2D* c = engine::shapesOf(*f).collider.get()) object = &c->gameObject();
        }
        if (def.type == b2_dynamicBody) {
            b2MassData mass;
            b->GetMassData(&mass);
            copy->SetMassData(&mass);
        }
        to.twins.push_back({copy, object});
    }
    return to;
}

// Where the level's game code has put the objects of the static and kinematic copies that are
// elsewhere now: the moves the level's own physics makes before its next step.
std::vector<std::pair<b2Body*, engine::Placement>> movesOf(const BareWorld& bare)
{
    std::vector<std::pair<b2Body*, engine::Placement>> moves;
    for (const BareWorld::Twin& twin : bare.twins) {
        const engine::GameObject* object = twin.object.get();
        if (object == nullptr || object->destroyed() || twin.body->GetType() == b2_dynamicBody) continue;
        const engine::Placement p = engine::Placement::of(object->transform());
        if (p.position != twin.body->GetPosition() || p.angle != twin.body->GetAngle()) moves.emplace_back(twin.body, p);
    }
    return moves;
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
    // Headless as the autoplayer plays: nothing looks at the frame's draws.
    engine::DrawQueue::unwatch(world);
    engine::Physics2D& physics = engine::Physics2D::install(world);
    world.loadSceneNow("NewGamePlay");
    for (int i = 0; i < 90; ++i) playLevelFrame(world);
    // The floor: the copies stepped alone. The second also replays the level's placements, so
    // that both do the same physics work; what is left between it and the level is our own.
    BareWorld bare = copyBodies(physics.box2d());
    BareWorld replaying = copyBodies(physics.box2d());

    // Frame by frame in turns, on the thread's own CPU clock: a busy machine slows all alike.
    // Reading that clock is a system call that can cost as much as a bare step, and part of it
    // lands inside every interval; an empty interval measured each frame takes it out again.
    double levelTime = 0;
    double bareTime = 0;
    double replayTime = 0;
    double clockTime = 0;
    for (auto _ : state) {
        const double t0 = threadMicros();
        playLevelFrame(world);
        const double t1 = threadMicros();
        bare.world->Step(kStep, 8, 3);
        const double t2 = threadMicros();
        const auto moves = movesOf(replaying);
        const double t3 = threadMicros();
        for (const auto& [body, p] : moves) body->SetTransform(p.position, p.angle);
        replaying.world->Step(kStep, 8, 3);
        const double t4 = threadMicros();
        const double t5 = threadMicros();
        levelTime += t1 - t0;
        bareTime += t2 - t1;
        replayTime += t4 - t3;
        clockTime += t5 - t4;
    }
    const double frames = static_cast<double>(state.iterations());
    const double clockUs = clockTime / frames;
    const double levelUs = levelTime / frames - clockUs;
    const double bareUs = bareTime / frames - clockUs;
    const double replayUs = replayTime / frames - clockUs;
    state.counters["bodies"] = physics.box2d().GetBodyCount();
    state.counters["level_us"] = levelUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = levelUs / bareUs;
    state.counters["replaying_us"] = replayUs;
    state.counters["ratio_to_replaying"] = levelUs / replayUs;
    state.counters["clock_us"] = clockUs;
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
