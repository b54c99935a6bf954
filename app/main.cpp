#include "app/runner/HeadlessRunner.h"
#include "app/session/GameOptions.h"
#include "app/session/Startup.h"

#include "engine/core/World.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {
bool readScript(const std::string& source, std::string& text)
{
    std::ostringstream buffer;
    if (source == "-") {
        buffer << std::cin.rdbuf();
    } else {
        std::ifstream in(source);
        if (!in) return false;
        buffer << in.rdbuf();
    }
    text = buffer.str();
    return true;
}

int runHeadless(const GameOptions& options)
{
    std::string text;
    if (!options.script.empty() && !readScript(options.script, text)) {
        std::fprintf(stderr, "cannot read the script %s\n", options.script.c_str());
        return 2;
    }
    int status = 0;
    {
        engine::World world;
        Startup::loadFirstScene(world);
        HeadlessRunner runner(world, options.dt, std::cout);
        try {
            runner.run(splitScript(text));
        } catch (const ScriptError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            status = 2;
        }
    }
    Startup::end();
    return status;
}
} // namespace

int main(int argc, char** argv)
{
    GameOptions options;
    try {
        options = GameOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const OptionsError& e) {
        std::fprintf(stderr, "%s\n%s\n", e.what(), GameOptions::usage());
        return 2;
    }
    if (options.help) {
        std::printf("%s\n", GameOptions::usage());
        return 0;
    }
    // Until the window exists, the game runs headless.
    options.headless = true;
    if (!Startup::begin(options)) return 1;
    return runHeadless(options);
}
