#pragma once

#include "tests/support/RunGame.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

// Runs the built game headless with the bot playing, and reads the JSON line of every level.
struct AutoplayResult {
    GameRun run;
    std::vector<nlohmann::json> levels;
};

inline AutoplayResult runAutoplay(const std::string& arguments)
{
    TempDirectory io;
    const std::string command = std::string("'") + HOOKSTONE_EXE + "' --headless --autoplay " + arguments + " > '" +
                                io.file("out") + "' 2> '" + io.file("err") + "'";
    AutoplayResult result;
    const int raw = std::system(command.c_str());
    result.run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.run.out = readFile(io.file("out"));
    result.run.err = readFile(io.file("err"));
    std::istringstream lines(result.run.out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) result.levels.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return result;
}

// A profile written by the game itself, from a runner script of `pref set` lines.
inline void writeProfile(const std::string& dataDir, const std::string& prefLines)
{
    const GameRun run = runGame("--headless --data-dir '" + dataDir + "'", prefLines);
    if (run.status != 0) throw std::runtime_error("could not write the profile: " + run.err);
}
