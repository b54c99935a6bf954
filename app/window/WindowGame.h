#pragma once

#include "app/runner/Script.h"
#include "app/session/GameOptions.h"
#include "app/window/SceneFade.h"
#include "app/window/WindowStats.h"
#include "engine/backend/FrameRenderer.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

class InputRecorder;
class StepAccumulator;

namespace engine {
class EventMapper;
class SDLWindow;
}

// The game in its window. Played, it runs fixed steps of --dt at whatever rate the display
// draws, with the mouse, touches, keys and controllers as input. Scripted, it runs the runner's
// commands as fast as it can, drawing every frame, then saves the screenshot if one is asked for.
class WindowGame {
public:
    // Opens the window and runs the first scene; returns the process's exit status.
    static int run(const GameOptions& options, const std::string& scriptText);

    ~WindowGame();

private:
    WindowGame(engine::SDLWindow& window, double dt, bool fade);

    // Plays, or runs the script when one is given, in a world that lives for the call.
    static int runWorld(engine::SDLWindow& window, const GameOptions& options, const std::string* scriptText,
                        InputRecorder* recorder);

    using Clock = std::chrono::steady_clock;

    int play(InputRecorder* recorder);
    // One pass of the played loop: the input, the steps due since `last`, one drawn frame.
    // Returns the seconds until the next step is due, or -1 once the player quits.
    double pass(engine::EventMapper& events, StepAccumulator& steps, Clock::time_point& last, InputRecorder* recorder);
    int runScript(const std::vector<ScriptCommand>& script, const std::string& screenshot, const std::string& bare);
    // The texts the last frame drew, for the script's dump.
    nlohmann::json drawnTexts() const;
    void present(const glm::vec4& background);
    void applicationPause(bool paused, InputRecorder* recorder);
    void fitScreen();
    // Seconds for the fade between scenes: real ones for a player, the steps' for a script, so its frames repeat.
    double fadeTime() const;

    engine::SDLWindow& window_;
    double dt_;
    engine::World world_;
    engine::FrameRenderer renderer_;
    SceneFade fade_;
    bool fades_;
    Clock::time_point opened_ = Clock::now();
    WindowStats stats_;
    bool presentThisStep_ = true;
    bool scripted_ = false;
    bool quit_ = false;
    bool firstShown_ = false;
};
