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

// The game run with `arguments` alone (no script unless they name one), after `environment`
// (such as "env -u DISPLAY"), with nothing on its standard input.
inline GameRun runCommand(const std::string& arguments, const std::string& environment = "")
{
    TempDirectory io;
    // Appended piece by piece: GCC 12 at -O2 takes a long chain of + for an overflowing copy.
    std::string command = environment;
    command.append(" '" HOOKSTONE_EXE "' ").append(arguments);
    command.append(" > '").append(io.file("out")).append("' 2> '").append(io.file("err")).append("' < /dev/null");
    GameRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readFile(io.file("out"));
    run.err = readFile(io.file("err"));
    return run;
}

inline GameRun runGame(const std::string& arguments, const std::string& script)
{
    TempDirectory io;
    const std::string scriptFile = io.file("script.txt");
    std::ofstream(scriptFile) << script;
    std::string withScript = arguments;
    withScript.append(" --script '").append(scriptFile).append("'");
    return runCommand(withScript);
}

// A window command that starts its own virtual display (`xvfb-run -a`) and sends what it prints
// to `outFile`. Two displays started at once may pick the same number; the loser starts again.
struct XvfbRun {
    int status = -1;
    std::string printed;
};

inline XvfbRun runUnderXvfb(const std::string& command, const std::string& outFile)
{
    XvfbRun run;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int raw = std::system(command.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.printed = readFile(outFile);
        if (run.printed.find("Xvfb failed to start") == std::string::npos) break;
    }
    return run;
}

// The game in a virtual display of `screen` (such as "1280x800"), running `script` with its data,
// script and output in `dir`, and saving its last frame to `shot`; `options` go on its command line.
inline XvfbRun runShot(const TempDirectory& dir, const std::string& screen, const std::string& script,
                       const std::string& shot, const std::string& options = {})
{
    std::ofstream(dir.file("script.txt")) << script;
    // Leaks in the system's graphics libraries are not ours to report.
    std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 " + screen + "x24' '" HOOKSTONE_EXE "' " +
                          options + " --data-dir '";
    command.append(dir.file("data")).append("' --script '").append(dir.file("script.txt"));
    command.append("' --screenshot '").append(shot).append("' > '").append(dir.file("out")).append("' 2>&1");
    return runUnderXvfb(command, dir.file("out"));
}

// The same on the window tests' own content, in a virtual display of 1600 x 1000.
inline XvfbRun runTestContentShot(const TempDirectory& dir, const std::string& script, const std::string& shot,
                                  const std::string& options = {})
{
    return runShot(dir, "1600x1000", script, shot, options + " --content '" HOOKSTONE_TEST_DATA_DIR "/window-content'");
}
