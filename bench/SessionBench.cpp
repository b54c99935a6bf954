#include "app/autoplay/AutoplayRun.h"
#include "app/runner/HeadlessRunner.h"
#include "app/session/GameOptions.h"
#include "app/session/Startup.h"
#include "config/GameConfig.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "profile/Player.h"
#include "round/GamePlayControl.h"
#include "round/wagonController.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

// A long session: the bot plays levels 1 to 81 in one process. The level-80 frame is timed in a
// fresh world before the session and again in the session's own world after it, and the heap in
// use is read after level 1 and after level 81: a session that leaks or slows down shows.
namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kTimedFrames = 1200;

double heapMiB()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double residentMiB()
{
    long pages = 0;
    long resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Microseconds per frame of level 80 played by hand (the hook thrown whenever it is back).
double levelFrameMicros(engine::World& world)
{
    Player::LevelCurent = 80;
    Player::scoreTargetEndless = static_cast<long>(GameConfig::listTarget[79]);
    world.loadSceneNow("NewGamePlay");
    auto frame = [&world] {
        if (!wagonController::isDragDown && !wagonController::isDragUp) engine::Input::press({0, -1});
        world.step(kStep);
        engine::Input::endFrame();
        engine::Input::release();
        if (GamePlayControl* session = GamePlayControl::Instance()) session->time = 60;
        GamePlayControl::countItems = 100;
    };
    for (int i = 0; i < 90; ++i) frame();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kTimedFrames; ++i) frame();
    const auto took = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::micro>(took).count() / kTimedFrames;
}

GameOptions sessionOptions(const std::filesystem::path& data)
{
    return GameOptions::parse({"--headless", "--autoplay", "--levels", "1-81", "--seed", "1", "--data-dir", data.string()});
}

void BM_LongSession(benchmark::State& state)
{
    engine::Log::setEchoToStderr(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "hookstone-bench-session";
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const GameOptions options = sessionOptions(data);
        if (!Startup::begin(options)) {
            state.SkipWithError("no data folder");
            return;
        }
        double fresh = 0;
        {
            engine::World world;
            engine::Physics2D::install(world);
            fresh = levelFrameMicros(world);
        }
        std::filesystem::remove_all(data);
        Startup::begin(options);
        engine::World world;
        engine::Physics2D::install(world);
        Startup::loadFirstScene(world);
        HeadlessRunner runner(world, kStep, std::cout);
        std::ostringstream out;
        std::ostringstream err;
        AutoplayRun run(runner, out, err, 1);
        const auto start = std::chrono::steady_clock::now();
        const bool first = run.play(1, 1) == 0;
        const double heapAfterFirst = heapMiB();
        const double residentAfterFirst = residentMiB();
        const bool rest = run.play(2, 81) == 0;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double late = levelFrameMicros(world);
        Startup::end();
        if (!first || !rest) {
            state.SkipWithError(("the bot did not win levels 1-81: " + err.str().substr(0, 300)).c_str());
            return;
        }
        state.counters["level80_fresh_us"] = fresh;
        state.counters["level80_after_81_us"] = late;
        state.counters["ratio"] = late / fresh;
        state.counters["heap_growth_MiB"] = heapMiB() - heapAfterFirst;
        state.counters["rss_growth_MiB"] = residentMiB() - residentAfterFirst;
        state.counters["session_wall_s"] = seconds;
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LongSession)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
