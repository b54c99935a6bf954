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

#include "bench/PlayLevel.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <ctime>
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
constexpr int kTimedFrames = 6000;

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

// On the thread's own CPU clock: a busy machine slows both measurements alike.
double threadMicros()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Microseconds per frame of level 80 played by hand (the hook thrown whenever it is back).
double levelFrameMicros(engine::World& world)
{
    Player::LevelCurent = 80;
    Player::scoreTargetEndless = static_cast<long>(GameConfig::listTarget[79]);
    world.loadSceneNow("NewGamePlay");
    auto frame = [&world] { playLevelFrame(world, kStep); };
    for (int i = 0; i < 90; ++i) frame();
    const double start = threadMicros();
    for (int i = 0; i < kTimedFrames; ++i) frame();
    return (threadMicros() - start) / kTimedFrames;
}

// Takes the bot's level lines, and notes the memory in use when the first and the latest arrive.
struct LevelLines : std::streambuf {
    int lines = 0;
    double heapAfterFirst = 0;
    double residentAfterFirst = 0;
    double heapAtLast = 0;
    double residentAtLast = 0;

    int overflow(int c) override
    {
        if (c != '\n') return c;
        heapAtLast = heapMiB();
        residentAtLast = residentMiB();
        if (++lines == 1) {
            heapAfterFirst = heapAtLast;
            residentAfterFirst = residentAtLast;
        }
        return c;
    }
};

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
        LevelLines out;
        std::ostream lines(&out);
        std::ostringstream err;
        AutoplayRun run(runner, lines, err, 1);
        const auto start = std::chrono::steady_clock::now();
        const bool won = run.play(1, 81) == 0;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double late = levelFrameMicros(world);
        Startup::end();
        if (!won) {
            state.SkipWithError(("the bot did not win levels 1-81: " + err.str().substr(0, 300)).c_str());
            return;
        }
        state.counters["level80_fresh_us"] = fresh;
        state.counters["level80_after_81_us"] = late;
        state.counters["ratio"] = late / fresh;
        state.counters["heap_growth_MiB"] = out.heapAtLast - out.heapAfterFirst;
        state.counters["rss_growth_MiB"] = out.residentAtLast - out.residentAfterFirst;
        state.counters["session_wall_s"] = seconds;
        state.counters["objects_at_end"] = static_cast<double>(world.objects().size());
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LongSession)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
