#pragma once

#include "app/runner/Script.h"
#include "app/session/GameOptions.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <ostream>
#include <vector>

namespace engine {
class World;
}

// Drives the real game from a script at a fixed time step and prints state as JSON.
class HeadlessRunner {
public:
    HeadlessRunner(engine::World& world, double dt, std::ostream& out);

    // The most frames one line may run (`run`, `frames`, `hold`): about 46 hours of play.
    static constexpr long long kMaxFrames = 10'000'000;

    // Checks every line, then runs them in order. Throws ScriptError on the first problem.
    void run(const std::vector<ScriptCommand>& script);
    // Checks every line of a script, as run does before the first line runs, at time step dt.
    static void check(const std::vector<ScriptCommand>& script, double dt);
    void step(long frames);
    nlohmann::json dump() const;
    // In the window, dump also tells the window's size, where the view lies in it and, from
    // `drawnTexts`, where the last frame drew its texts.
    void reportWindow(std::function<nlohmann::json()> drawnTexts)
    {
        window_ = true;
        drawnTexts_ = std::move(drawnTexts);
    }

    struct Command {
        const char* usage;
        std::size_t minArgs;
        std::size_t maxArgs;
        // Checks the arguments before anything runs; throws ScriptError.
        std::function<void(const ScriptCommand&)> check;
        std::function<void(HeadlessRunner&, const ScriptCommand&)> run;
    };
    // Later layers add their commands here (for example the advertising service's `ads`).
    static void addCommand(const std::string& name, Command command);

    engine::World& world() { return world_; }
    double dt() const { return dt_; }
    long frame() const { return frame_; }
    // Input for a coming frame (1 = the next one).
    void schedule(long framesAhead, std::function<void()> event);

private:
    static std::map<std::string, Command>& commands();
    static void addBuiltins();
    // The frames a line advances the game by.
    static long long framesOf(const ScriptCommand& c, double dt);

    engine::World& world_;
    double dt_;
    std::ostream& out_;
    bool window_ = false;
    std::function<nlohmann::json()> drawnTexts_;
    long frame_ = 0;
    std::multimap<long, std::function<void()>> events_;
};
