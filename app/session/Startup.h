#pragma once

#include "app/session/GameOptions.h"

#include <string>

namespace engine {
class World;
}

// The game's start, shared by the window and the headless runner: the data folder,
// the log file, the saved preferences, the random seed and the first scene.
class Startup {
public:
    static constexpr const char* firstScene = "PlashScreen";
    static constexpr const char* targetScene = "Target";
    static constexpr const char* legacyScene = "LegacyLoading";
    // Where the simulated real-time clock of headless, autoplay and scripted runs starts,
    // so that a seed plays the same whenever it is run (a runner's `clock set` moves it).
    static constexpr const char* simulatedClockStart = "2025-01-06T09:00:00";

    // Returns false (with a message on stderr) when the data folder can't be made or another
    // running game holds it.
    static bool begin(const GameOptions& options);
    // The first scene, the level asked for with --level, or the legacy loading screen (--legacy),
    // each after the profile has been loaded and the persistent stamina timer made.
    static void loadFirstScene(engine::World& world);
    // Into a level through its target screen, the profile loaded and the audio manager made as
    // the menu would have them.
    static void startLevel(engine::World& world, int level);
    // Commits what is still pending in the preference store.
    static void end();
    // The player asked to leave: the window closes as if its close box was pressed. Headless
    // runs only log it; their script decides when they end.
    static void quit();

    static std::string dataDirectory(const GameOptions& options);
    // The log file: beside the store with --data-dir, else in the per-user state folder
    // ($XDG_STATE_HOME/hookstone, else ~/.local/state/hookstone); empty when there is no home.
    static std::string logFile(const GameOptions& options);
};
