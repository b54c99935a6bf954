#pragma once

#include "tests/support/TempDirectory.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

// Runs the built game executable with a script and collects what it printed.
struct GameRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline GameRun runGame(const std::string& arguments, const std::string& script)
{
    TempDirectory io;
    const std::string scriptFile = io.file("script.txt");
    std::ofstream(scriptFile) << script;
    // Appended piece by piece: GCC 12 at -O2 takes a long chain of + for an overflowing copy.
    std::string command = "'" HOOKSTONE_EXE "' ";
    command.append(arguments).append(" --script '").append(scriptFile);
    command.append("' > '").append(io.file("out")).append("' 2> '").append(io.file("err")).append("'");
    GameRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readFile(io.file("out"));
    run.err = readFile(io.file("err"));
    return run;
}
