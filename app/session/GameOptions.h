#pragma once

#include "engine/backend/SDLWindow.h"

#include <cstdint>
#include <optional>
#include <utility>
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
    std::string bareShot;          // window: the same frame without its texts
    std::string record;            // window: the session's input as a runner script
    std::string content;           // an extra folder of scenes/ and resources/, searched first
    std::string assets;            // the game's data folder; empty: beside the executable or the build's
    int level = 0;                 // a developer start straight into this level; 0: the normal start
    bool legacy = false;           // start at the legacy loading screen
    bool autoplay = false;         // headless: the bot plays levels [levelsFrom, levelsTo]
    int levelsFrom = 0;
    int levelsTo = 0;
    std::optional<std::pair<int, int>> window; // window: its size in screen units
    bool fade = false;             // window: a script's frames fade between scenes too, as a player's do
    engine::SDLWindow::Renderer renderer = engine::SDLWindow::Renderer::Automatic; // window: what draws it
    bool help = false;
    bool version = false;

    // Options take their value as the next argument or after "=" (--seed=7).
    static GameOptions parse(const std::vector<std::string>& args);
    // One line per option, for --help.
    static const char* usage();
    // "hookstone VERSION", for --version.
    static std::string versionLine();
};

class OptionsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
