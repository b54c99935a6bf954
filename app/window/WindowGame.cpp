/*
 * Runs the game in an SDL window, either played in real time or driven by a script. run opens the
 * window, chooses the real or simulated clock and starts a recorder if asked; runWorld then builds
 * the game, loads the first scene and goes on to play or runScript. Both advance the world in
 * fixed steps, and drawing happens inside a step, when the installed render pass calls present.
 * Flags decide what present does: presentThisStep_ skips catch-up steps, scripted_ changes the
 * fade's time and who reads the SDL events, and quit_ ends the played loop.
 */
#include "app/window/WindowGame.h"

#include "app/runner/HeadlessRunner.h"
#include "app/session/Startup.h"
#include "app/window/FrameLoop.h"
#include "app/window/InputRecorder.h"
#include "app/window/StepAccumulator.h"
#include "engine/backend/EventMapper.h"
#include "engine/backend/SDLWindow.h"
#include "engine/backend/SpriteDiskCache.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/audio/AudioDevice.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Focus.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Screen.h"
#include "engine/ui/TextMetrics.h"
#include "services/AdService.h"
#include "services/GameSettings.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {
// After a stall (a dragged window, a slow disk) at most this many steps run at once.
constexpr int maxCatchUpSteps = 4;

// What headless needs to play the recorded game again.
std::string replayOptions(const GameOptions& options)
{
    // Seventeen significant digits give back the very same double, so the replay's steps are
    // exactly as long as the recorded ones.
    char dt[32];
    std::snprintf(dt, sizeof dt, "%.17g", options.dt);
    std::string text = "--seed " + std::to_string(engine::Random::currentSeed()) + " --dt " + dt;
    if (options.level > 0) text += " --level " + std::to_string(options.level);
    if (!options.content.empty()) text += " --content " + options.content;
    return text;
}

// What SDL says when it finds no display is not plain enough for a player.
bool hasDisplay()
{
    // A variable that is set but empty counts as no display.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

// A player's window opens as it was left; a script's always the same way, so its runs repeat.
// --window's size goes before the remembered one.
std::unique_ptr<engine::SDLWindow> openWindow(bool remembered, const GameOptions& options, std::string& problem)
{
    std::optional<glm::ivec2> size;
    const glm::dvec2 saved(GameSettings::windowWidth, GameSettings::windowHeight);
    // The limits are tested on doubles before the cast, so a missing, huge or NaN value never
    // reaches the conversion to int; the window then opens without a requested size.
    if (remembered && saved.x >= 1.0 && saved.y >= 1.0 && saved.x < 1e5 && saved.y < 1e5) size = glm::ivec2(saved);
    if (options.window) size = glm::ivec2(options.window->first, options.window->second);
    return engine::SDLWindow::open("Hookstone", size, problem, remembered && GameSettings::windowFullScreen,
                                   options.renderer);
}

void showIcon(engine::SDLWindow& window)
{
    // A missing icon is only logged; the game goes on without it.
    if (!window.setIcon(engine::Resources::find("icon/hookstone", ".svg")))
        engine::Log::line("the window's icon icon/hookstone.svg cannot be read");
}

void rememberWindow(const engine::SDLWindow& window, const std::string& settingsFile)
{
    const glm::ivec2 size = window.windowedSize();
    // A size of zero leaves the earlier remembered one in place, while the full-screen flag is
    // updated either way.
    if (size.x > 0 && size.y > 0) {
        GameSettings::windowWidth = size.x;
        GameSettings::windowHeight = size.y;
    }
    GameSettings::windowFullScreen = window.fullscreen();
    if (!GameSettings::save(settingsFile)) engine::Log::line("settings: the window's size is not kept in " + settingsFile);
}
} // namespace

int WindowGame::run(const GameOptions& options, const std::string& scriptText)
{
    // A screenshot without a script counts as scripted too, and runs with whatever text was
    // passed, even none.
    const bool scripted = !options.script.empty() || !options.screenshot.empty();
    std::string problem;
    std::unique_ptr<engine::SDLWindow> window = openWindow(!scripted, options, problem);
    if (!window) {
        const char* hint = hasDisplay() ? "" : "; neither DISPLAY nor WAYLAND_DISPLAY is set, and --headless runs "
                                               "the game without a window";
        std::fprintf(stderr, "hookstone: cannot open the window: %s%s\n", problem.c_str(), hint);
        return 1;
    }
    // A script sees the same fake clock as headless; a player sees the real one.
    engine::Clock::useSystemTime(!scripted);
    // Likewise the ads: a player's loads come in by themselves, a script answers them.
    AdService::setTimed(!scripted);
    std::unique_ptr<InputRecorder> recorder;
    if (!options.record.empty()) {
        recorder = InputRecorder::open(options.record, replayOptions(options), problem);
        if (!recorder) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            return 1;
        }
    }
    // The world is gone when this returns normally, so the audio device closes after the
    // components that used it. The window outlives both and can still be asked for its size.
    const int status = runWorld(*window, options, scripted ? &scriptText : nullptr, recorder.get());
    engine::AudioDevice::close();
    if (!scripted) rememberWindow(*window, GameSettings::pathFor(options.dataDir));
    return status;
}

int WindowGame::runWorld(engine::SDLWindow& window, const GameOptions& options, const std::string* scriptText,
                         InputRecorder* recorder)
{
    // On the heap: in the browser the played loop goes on after this call's stack is gone.
    // A player's window always fades between scenes; a script's only when asked, so its screenshots
    // show each scene as it is the moment it loads.
    std::unique_ptr<WindowGame> game(new WindowGame(window, options.dt, scriptText == nullptr || options.fade));
    Startup::loadFirstScene(game->world_);
    if (scriptText != nullptr) {
        try {
            // Splitting the script is inside the try as well, so a malformed line and a command
            // that fails while running both end with status 2. By then the first scene has already
            // been loaded.
            return game->runScript(splitScript(*scriptText), options.screenshot, options.bareShot);
        } catch (const ScriptError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 2;
        }
    }
    return game->play(recorder);
}

// The screen gets its size and the world its render, physics and focus passes before runWorld
// loads a scene. Several callbacks set here hold this object's address, so it must stay where it
// was built.
WindowGame::WindowGame(engine::SDLWindow& window, double dt, bool fade)
    : window_(window), dt_(dt), renderer_(window.renderer(), engine::SpriteDiskCache::userFolder()),
      fade_(window.renderer()), fades_(fade)
{
    fitScreen();
    if (fades_) renderer_.setOverlay([this] { fade_.drawOver(); });
    engine::RenderPass::install(world_, [this](const glm::vec4& background) { present(background); });
    engine::Physics2D::install(world_);
    engine::Focus::install(world_);
    engine::TextMetrics::setMeasure([this](const std::string& text, float fontSize, bool bold) {
        return renderer_.measureText(text, fontSize, bold);
    });
}

// The measuring function is global and captures this object; left in place it would call a
// destroyed renderer.
WindowGame::~WindowGame() { engine::TextMetrics::setMeasure(nullptr); }

void WindowGame::fitScreen()
{
    // The size is taken in pixels, which on a high-density display can be more than the window's
    // own units.
    const glm::ivec2 size = window_.pixelSize();
    engine::Screen::setWindowSize(size.x, size.y);
}

double WindowGame::fadeTime() const
{
    // With dt at 0.02, the 0.25 second fade ends 13 frames after its first shown frame, however
    // fast the script runs.
    if (scripted_) return static_cast<double>(engine::Time::frameCount()) * dt_;
    return std::chrono::duration<double>(Clock::now() - opened_).count();
}

void WindowGame::present(const glm::vec4& background)
{
    // The world calls this in catch-up steps too; returning here lets them simulate without the
    // cost of drawing.
    if (!presentThisStep_) return;
    // The old scene's frame must be copied before draw replaces it. shown comes after the window's
    // present and reads the time afresh, so a slow first frame does not use up the fade.
    if (fades_) fade_.beforeFrame(renderer_, world_.sceneName(), fadeTime());
    renderer_.draw(background);
    window_.present();
    if (fades_) fade_.shown(fadeTime());
    stats_.presented();
    // Opening the sound card takes 20 to 300 ms and rasterizing the icon 5; the player sees the
    // first frame meanwhile.
    if (!firstShown_) {
        firstShown_ = true;
        showIcon(window_);
        engine::AudioDevice::openForWindow();
    }
    if (!scripted_) return;
    // A script's input is its own: only keep the window's size and answer the system.
    SDL_Event e;
    // The queue is emptied so that the system does not take the window for a hung one. Events
    // other than a size change are dropped, which keeps stray mouse or key input out of the
    // script's run.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) fitScreen();
    }
}

void WindowGame::applicationPause(bool paused, InputRecorder* recorder)
{
    // Written before the world reacts, so the line falls between the frame just played and the
    // next one.
    if (recorder) recorder->applicationPause(paused);
    world_.applicationPause(paused);
}

int WindowGame::play(InputRecorder* recorder)
{
    // Held by the loop itself, not by this call's stack, which the browser does not keep.
    struct Loop {
        Loop(WindowGame& game, InputRecorder* recorder)
            : events(game.window_, {[&game, recorder](bool paused) { game.applicationPause(paused, recorder); },
                                    [&game] { game.quit_ = true; }, [&game] { game.fitScreen(); }}),
              steps(game.dt_, maxCatchUpSteps), last(Clock::now())
        {
        }
        engine::EventMapper events;
        StepAccumulator steps;
        // Set when the loop is made, after the first scene has loaded, so the loading time is not
        // owed as steps.
        Clock::time_point last;
    };
    auto loop = std::make_shared<Loop>(*this, recorder);
    // The closure shares one Loop through the pointer, so a copy of it goes on with the same
    // events and owed time.
    FrameLoop::run([this, loop, recorder] { return pass(loop->events, loop->steps, loop->last, recorder); });
    return 0;
}

double WindowGame::pass(engine::EventMapper& events, StepAccumulator& steps, Clock::time_point& last,
                        InputRecorder* recorder)
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) events.handle(e);
    // A lost window ends the game the same way as the player's quit: no further step runs and the
    // pass returns -1.
    if (window_.lost()) quit_ = true;
    const Clock::time_point now = Clock::now();
    // With dt at 0.02, a gap of 0.05 s gives 2 steps and leaves 0.01 s owed. A gap of 0.2 s would
    // need 10, so 4 run and the rest is forgotten.
    const int due = steps.advance(std::chrono::duration<double>(now - last).count());
    last = now;
    for (int i = 0; i < due && !quit_; ++i) {
        // The recorder reads the input after beginFrame has set it up and before the step uses it.
        // Moving it would record something other than what the step sees.
        events.beginFrame();
        if (recorder) recorder->beforeStep();
        // With three steps due, the first two only simulate and the third draws.
        presentThisStep_ = i == due - 1;
        world_.step(dt_);
        engine::Input::endFrame();
    }
    if (quit_) return -1.0;
    // After a drawn frame the loop comes straight back. With nothing due it waits: at dt 0.02 with
    // 0.005 s owed, 0.02 * 0.95 - 0.005 = 0.014 s.
    return due == 0 ? steps.untilNextStep() : 0.0;
}

nlohmann::json WindowGame::drawnTexts() const
{
    // Colors go out as whole numbers from 0 to 255, so 0.5 becomes 128; values outside 0 to 1 are
    // clamped first.
    const auto rgba = [](const glm::vec4& c) {
        return nlohmann::json::array({std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255), std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255),
                                      std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255), std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255)});
    };
    nlohmann::json out = nlohmann::json::array();
    for (const engine::FrameRenderer::DrawnText& t : renderer_.drawnTexts()) {
        const char* space = t.space == engine::DrawSpace::Gui ? "gui" : t.space == engine::DrawSpace::Canvas ? "canvas" : "world";
        out.push_back({{"text", t.text},
                       {"space", space},
                       {"box", {t.box.x, t.box.y, t.box.w, t.box.h}},
                       {"glyphs", {t.glyphs.x, t.glyphs.y, t.glyphs.w, t.glyphs.h}},
                       {"color", rgba(t.color)},
                       {"outline", rgba(t.outlineColor)},
                       {"outlineWidth", t.outlineWidth},
                       {"covered", t.covered}});
    }
    return out;
}

int WindowGame::runScript(const std::vector<ScriptCommand>& script, const std::string& screenshot, const std::string& bare)
{
    // From here on fadeTime counts steps and present empties the event queue itself, since pass
    // never runs in a scripted game. For the same reason presentThisStep_ stays true and every
    // step draws.
    scripted_ = true;
    HeadlessRunner runner(world_, dt_, std::cout);
    runner.reportWindow([this] { return drawnTexts(); });
    runner.run(script);
    if (screenshot.empty()) return 0;
    // A script that ran no frames has drawn nothing yet, so one step makes a picture to save.
    if (!renderer_.hasFrame()) runner.step(1);
    // The first file is saved with texts and the second without. An empty name is skipped, and the
    // first failure ends the run with status 1. The bare picture is made only if a normal
    // screenshot was asked for too.
    for (const auto& [file, texts] : {std::pair{screenshot, true}, std::pair{bare, false}}) {
        std::string problem;
        if (file.empty() || renderer_.saveScreenshot(file, texts, problem)) continue;
        std::fprintf(stderr, "cannot save the screenshot %s: %s\n", file.c_str(), problem.c_str());
        return 1;
    }
    return 0;
}
