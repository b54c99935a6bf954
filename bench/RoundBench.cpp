/*
 * Times a level frame in two settings: a crowded level assembled here from game components, and
 * the level scene loaded from the content. Both install physics and the render pass, play 90
 * untimed frames, time the same playLevelFrame call and hand the result to report. In the
 * assembled level the objects are created, equipped and parented first and awakened in one pass at
 * the end, so no component wakes up in a half-built level.
 */
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SpriteRenderer.h"
#include "profile/Player.h"
#include "round/ControllerApplication.h"
#include "round/GamePlayControl.h"
#include "round/Hook.h"
#include "round/LineScript.h"
#include "round/MainCharater.h"
#include "round/StarForGold.h"
#include "round/wagonController.h"

#include "bench/PlayLevel.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr double kStep = 1.0 / 60.0;

template <class T>
T* add(engine::GameObject* o)
{
    return o->addComponent<T>();
}

// Leaves the object not yet awakened, so that components, tag and parent can still be added;
// buildBusyLevel awakens it later.
engine::GameObject* object(engine::World& world, const char* name, glm::vec2 at)
{
    engine::GameObject* o = world.createObject(name);
    o->transform().setPosition({at, 0});
    return o;
}

// A level as full as the real ones get: the frame, cart, hook and miner, and sixty valuables
// of every kind spread under the cart, each with its collider and picture.
void buildBusyLevel(engine::World& world)
{
    add<ControllerApplication>(object(world, "frame", {0, 0}));
    engine::GameObject* cart = object(world, "cart", {0, 2});
    add<engine::Rigidbody2D>(cart);
    add<wagonController>(cart);
    engine::GameObject* rope = object(world, "rope", {0, 2});
    rope->transform().setParent(&cart->transform());
    auto* line = add<engine::LineRenderer>(rope);
    engine::GameObject* hook = object(world, "hook", {0, 1.6f});
    add<engine::CircleCollider2D>(hook)->setTrigger(true);
    add<engine::SpriteRenderer>(hook)->sprite = "sprites/hook/hook_idle";
    add<engine::LineRenderer>(hook);
    add<Hook>(hook);
    // The hook has a LineRenderer of its own, but the script is given the rope's.
    add<LineScript>(hook)->line = line;
    engine::GameObject* miner = object(world, "miner", {0, 0});
    add<MainCharater>(miner);
    engine::GameObject* man = object(world, "man", {0, 2.2f});
    man->setTag("man");
    man->transform().setParent(&miner->transform());
    add<engine::SpriteRenderer>(man)->sprite = "sprites/miner/idle";
    // Object name, then tag. The two differ for some kinds: a pink-gem is tagged diamond and a
    // bone money2.
    const char* kinds[][2] = {{"small-gold", "small-gold"}, {"normal-gold", "normal-gold"}, {"big-gold", "big-gold"},
                              {"small-stone", "small-stone"}, {"big-stone", "big-stone"},   {"pink-gem", "diamond"},
                              {"bone", "money2"},             {"mystery-bag", "mystery-bag"}};
    for (int i = 0; i < 60; ++i) {
        const auto& kind = kinds[i % 8];
        // Rows of 13, spaced 0.6 and going down: i = 30 is column 4, row 2, at (-1.2, -0.4). The
        // fifth row holds the last 8.
        engine::GameObject* o = object(world, kind[0], {-3.6f + 0.6f * static_cast<float>(i % 13), 0.8f - 0.6f * static_cast<float>(i / 13)});
        o->setTag(kind[1]);
        add<engine::BoxCollider2D>(o)->setSize({0.3f, 0.3f});
        add<engine::SpriteRenderer>(o)->sprite = "sprites/gold/normal-gold";
        // The first three kinds are the gold ones, which makes 24 of the 60 objects.
        if (i % 8 < 3) add<StarForGold>(o);
    }
    add<GamePlayControl>(object(world, "session", {0, 0}));
    // Calls awaken on root objects only; the rope and the man are left to the call on their
    // parents, the cart and the miner.
    for (engine::GameObject* o : world.activeObjects()) {
        if (o->transform().parent() == nullptr) world.awaken(*o);
    }
}


// The second rate is game time per second of measured time: 600 frames a second give 10, ten times
// real speed.
void report(benchmark::State& state)
{
    const double frames = static_cast<double>(state.iterations());
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["game s per s"] = benchmark::Counter(frames * kStep, benchmark::Counter::kIsRate);
}

void BM_BusyLevelFrame(benchmark::State& state)
{
    engine::Log::setEchoToStderr(false);
    Player::LevelCurent = 0; // no layout: the level is the one built here
    engine::World world;
    engine::Physics2D::install(world);
    engine::RenderPass::install(world);
    buildBusyLevel(world);
    for (int i = 0; i < 90; ++i) playLevelFrame(world); // past the first second's input delay
    for (auto _ : state) playLevelFrame(world);
    report(state);
}
BENCHMARK(BM_BusyLevelFrame);

// The real level scene, once the content has it.
void BM_NewGamePlayFrame(benchmark::State& state)
{
    // Without the scene there is nothing to time. SkipWithError does not leave the function, so
    // the return is needed.
    if (!std::filesystem::exists(engine::Resources::sceneFile("NewGamePlay"))) {
        state.SkipWithError("no scene NewGamePlay yet");
        return;
    }
    engine::Log::setEchoToStderr(false);
    // Level number and target are static and are set before the scene loads, so they are in place
    // when its objects are created.
    Player::LevelCurent = 3;
    Player::scoreTargetEndless = 3996;
    engine::World world;
    engine::Physics2D::install(world);
    engine::RenderPass::install(world);
    world.loadSceneNow("NewGamePlay");
    for (int i = 0; i < 90; ++i) playLevelFrame(world);
    for (auto _ : state) playLevelFrame(world);
    report(state);
}
BENCHMARK(BM_NewGamePlayFrame);

} // namespace
