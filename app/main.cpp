#include "app/autoplay/AutoplayRun.h"
#include "app/runner/HeadlessRunner.h"
#include "app/session/DataFolder.h"
#include "app/session/GameOptions.h"
#include "app/session/Startup.h"
#include "app/window/InputRecorder.h"
#include "app/window/WindowGame.h"

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/RenderPass.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Focus.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include <SDL2/SDL.h>

namespace {
// Empty, or why the script can't be read.
std::string readScript(const std::string& source, std::string& text)
{
    std::ostringstream buffer;
    if (source == "-") {
        buffer << std::cin.rdbuf();
    } else {
        std::error_code ec;
        if (std::filesystem::is_directory(source, ec)) return "--script " + source + ": a folder, not a script file";
        std::ifstream in(source);
        if (!in) return "cannot read the script " + source;
        buffer << in.rdbuf();
    }
    text = buffer.str();
    return {};
}

// A player who started the game from the menu sees no terminal: the window says it too.
// A scripted run never waits for a click.
void reportStartProblem(const GameOptions& options, const std::string& problem)
{
    std::fprintf(stderr, "hookstone: %s\n", problem.c_str());
    const bool player = !options.headless && !options.autoplay && options.script.empty() && options.screenshot.empty();
    if (player) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Hookstone", problem.c_str(), nullptr);
}

int runHeadless(const GameOptions& options, const std::string& script)
{
    int status = 0;
    engine::World world;
    // Nothing is drawn, but the frame's draws are still collected and dropped.
    engine::RenderPass::install(world);
    engine::Physics2D::install(world);
    engine::Focus::install(world);
    Startup::loadFirstScene(world);
    HeadlessRunner runner(world, options.dt, std::cout);
    try {
        runner.run(splitScript(script));
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        status = 2;
    }
    return status;
}

// The bot plays; nothing is drawn, and what the interface would draw is not even queued.
int runAutoplay(const GameOptions& options)
{
    engine::World world;
    engine::DrawQueue::unwatch(world);
    engine::Physics2D::install(world);
    engine::Focus::install(world);
    Startup::loadFirstScene(world);
    HeadlessRunner runner(world, options.dt, std::cout);
    AutoplayRun run(runner, std::cout, std::cerr, options.seed.value_or(1));
    return run.play(options.levelsFrom, options.levelsTo);
}
} // namespace

int main(int argc, char** argv)
{
    GameOptions options;
    try {
        options = GameOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const OptionsError& e) {
        std::fprintf(stderr, "hookstone: %s (hookstone --help lists the options)\n", e.what());
        return 2;
    }
    if (options.help) {
        std::printf("%s\n", GameOptions::usage());
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", GameOptions::versionLine().c_str());
        return 0;
    }
    std::string script;
    if (!options.script.empty()) {
        const std::string unreadable = readScript(options.script, script);
        if (!unreadable.empty()) {
            std::fprintf(stderr, "%s\n", unreadable.c_str());
            return 2;
        }
    }
    std::error_code ec;
    if (!options.content.empty() && !std::filesystem::is_directory(options.content, ec)) {
        std::fprintf(stderr, "--content %s: no such folder\n", options.content.c_str());
        return 2;
    }
    std::string problem;
    if (!DataFolder::use(options.assets, problem)) {
        reportStartProblem(options, problem);
        return 1;
    }
    // Searched before the game's own data, so it comes after the data folder is chosen.
    if (!options.content.empty()) engine::Resources::addContentFolder(options.content);
    addRecordedInputCommands();
    engine::RenderPass::addCollector(&engine::Canvas::drawAll);
    engine::RenderPass::addCollector(&engine::Focus::drawAll);
    // A recording names its seed so that headless can replay it.
    if (!options.record.empty() && !options.seed) options.seed = std::random_device{}();
    if (!Startup::begin(options)) return 1;
    const int status = options.autoplay   ? runAutoplay(options)
                       : options.headless ? runHeadless(options, script)
                                          : WindowGame::run(options, script);
    Startup::end();
    return status;
}
