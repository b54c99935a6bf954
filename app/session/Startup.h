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

    // Returns false (with a message on stderr) when the data folder can't be made.
    static bool begin(const GameOptions& options);
    static void loadFirstScene(engine::World& world);
    // Commits what is still pending in the preference store.
    static void end();

    static std::string dataDirectory(const GameOptions& options);
};
