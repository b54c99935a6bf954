/*
 * Times whole frames of a crowded scene drawn into an SDL window. BM_DrawBusyLevel opens the
 * window, installs a render pass that draws and presents, fills the world through buildBusyLevel,
 * and then does nothing but step the world. The window must outlive the renderer built on it, and
 * the screen size is shared state that is set before the world is built and reset at the end.
 */
#include "engine/backend/FrameRenderer.h"
#include "engine/backend/SDLWindow.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

// Under Xvfb the window is real; with no display at all SDL's offscreen driver stands in.
std::unique_ptr<engine::SDLWindow> benchWindow(std::string& problem)
{
    // With vsync on, presenting would wait for the display and the measured rate would be capped
    // at its refresh rate. The hint has to be set before the renderer is created.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    auto window = engine::SDLWindow::open("Hookstone bench", glm::ivec2(1280, 720), problem);
    if (window) return window;
    // SDL reads this hint when its video subsystem starts, so it comes before the second attempt.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    return engine::SDLWindow::open("Hookstone bench", glm::ivec2(1280, 720), problem);
}

// The path serves as both object name and picture. The object is already awake on return, yet the
// caller can still adjust the renderer, as the surface does with its sorting order.
engine::SpriteRenderer* sprite(engine::World& world, const std::string& path, const glm::vec3& at, const char* layer)
{
    engine::GameObject* o = world.createObject(path);
    o->transform().setPosition(at);
    auto* r = o->addComponent<engine::SpriteRenderer>();
    r->sprite = path;
    r->sortingLayerName = layer;
    world.awaken(*o);
    return r;
}

// A level at its busiest: the scenery, the miner and his rope, 60 valuables, bats and sparkles.
void buildBusyLevel(engine::World& world)
{
    engine::GameObject* camera = world.createObject("Main Camera");
    camera->addComponent<engine::Camera>();
    world.awaken(*camera);
    sprite(world, "sprites/background/underground", {0.0f, -0.6f, 0.0f}, "background");
    // Shares a layer with the underground picture, so the order within the layer puts it on top.
    sprite(world, "sprites/background/surface", {0.0f, 1.9f, 0.0f}, "background")->sortingOrder = 1;
    sprite(world, "sprites/miner/idle", {0.0f, 1.9f, 0.0f}, "man");
    sprite(world, "sprites/cart/cart", {0.6f, 1.7f, 0.0f}, "man");
    sprite(world, "sprites/hook/hook_idle", {0.0f, 0.8f, 0.0f}, "man");
    const std::array<const char*, 8> valuables{"sprites/gold/small-gold", "sprites/gold/normal-gold", "sprites/gold/big-gold",
                                               "sprites/stone/small-stone", "sprites/stone/big-stone", "sprites/gem/gem2",
                                               "sprites/bone/bone", "sprites/bag/mystery-bag"};
    for (int i = 0; i < 60; ++i) {
        // Five rows of twelve: i = 30 is column 6, row 2, at (0.5, -0.8).
        const glm::vec3 at{-5.5f + static_cast<float>(i % 12), -2.0f + static_cast<float>(i / 12) * 0.6f, 0.0f};
        // Eight pictures over rows of twelve shift each row by four, so the second row starts with
        // big-stone.
        sprite(world, valuables[static_cast<std::size_t>(i) % valuables.size()], at, "item");
    }
    for (int i = 0; i < 4; ++i) sprite(world, "sprites/bat/bat_1", {-3.0f + 2.0f * i, 0.3f, 0.0f}, "item");
    engine::GameObject* rope = world.createObject("rope");
    auto* line = rope->addComponent<engine::LineRenderer>();
    line->setPosition(0, {0.0f, 1.7f, 0.0f});
    line->setPosition(1, {0.0f, 0.8f, 0.0f});
    world.awaken(*rope);
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* o = world.createObject("sparkle");
        o->transform().setPosition({-4.0f + 2.0f * i, -1.0f, 0.0f});
        auto* p = o->addComponent<engine::ParticleSystem>();
        p->sprite = "sprites/effects/star1";
        p->rate = 30.0f;
        p->startSize = 0.15f;
        p->endSize = 0.05f;
        p->sortingLayerName = "effect";
        world.awaken(*o);
    }
}

void BM_DrawBusyLevel(benchmark::State& state)
{
    std::string problem;
    std::unique_ptr<engine::SDLWindow> window = benchWindow(problem);
    if (!window) {
        state.SkipWithError(("no window to draw in: " + problem).c_str());
        return;
    }
    engine::Screen::setSize(window->pixelSize().x, window->pixelSize().y);
    {
        // The inner block destroys the renderer and the world while the window is still open.
        engine::World world;
        engine::FrameRenderer renderer(window->renderer());
        // The timed loop only calls step, so drawing and presenting are measured through this
        // callback. It holds references to the renderer and the window.
        engine::RenderPass::install(world, [&](const glm::vec4& background) {
            renderer.draw(background);
            window->present();
        });
        buildBusyLevel(world);
        // Rasterizes every sprite once and fills the emitters.
        for (int i = 0; i < 60; ++i) world.step(1.0 / 60.0);
        for (auto _ : state) world.step(1.0 / 60.0);
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["drawCalls"] = renderer.drawCalls();
    }
    engine::Screen::reset();
}
// Wall time, because CPU time would leave out waits while presenting; the fps rate uses the same
// clock.
BENCHMARK(BM_DrawBusyLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
