#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// What the command line asks for.
struct GameOptions {
    bool headless = false;
    std::string dataDir;           // empty: the per-user data folder
    std::optional<std::uint64_t> seed;
    double dt = 1.0 / 60.0;        // the fixed time step
    std::string script;            // a file, or "-" for standard input
    std::string screenshot;        // window: a PNG of the frame after the script
    std::string record;            // window: the session's input as a runner script
    std::string content;           // an extra folder of scenes/ and resources/, searched first
    int level = 0;                 // a developer start straight into this level; 0: the normal start
    bool legacy = false;           // start at the legacy loading screen
    bool autoplay = false;         // headless: the bot plays levels [levelsFrom, levelsTo]
    int levelsFrom = 0;
    int levelsTo = 0;
    bool help = false;

    static GameOptions parse(const std::vector<std::string>& args);
    static const char* usage();
};

class OptionsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
