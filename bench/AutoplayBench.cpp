/*
 * Times whole runs of the game as a child process. runGame spawns it, collects its standard output
 * through a pipe and takes its CPU time from wait4; levelSeconds then adds up the play time the
 * output reports. The benchmark sums these over its iterations and turns them into averages and
 * rates at the end, while a failed run ends it with an error and no counters.
 */
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

// The command a player or a script runs, `hookstone --headless --autoplay --levels 1-10`, from
// the process's start to its end in a new data folder: level seconds played per second of the
// wall clock (start-up, the store's commits and the menus between levels included) and per
// second of the process's CPU.
namespace {

struct Run {
    std::string out;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    // Stays -1 when the pipe or the spawn fails, and is -1 too when a signal ends the child, so a
    // caller need only test for 0.
    int status = -1;
};

Run runGame(const std::vector<std::string>& args)
{
    Run run;
    int fds[2];
    if (pipe(fds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must outlive the spawn call; the cast only
    // meets the argv type.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go, or the read loop would never see the end of
    // the output.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return run;
    }
    char buffer[4096];
    // Reads to the end before waiting: a child that filled the pipe would block, and waiting first
    // would then never finish.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) run.out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    rusage usage{};
    int status = 0;
    // Gives the usage of this child alone, so earlier iterations do not add to it.
    wait4(child, &status, 0, &usage);
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // For example, 1 s and 500000 µs make 1.5.
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The level seconds of the bot's lines ({"level": 1, ..., "seconds": 42.9}).
double levelSeconds(const std::string& out)
{
    double total = 0;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // With exceptions off, a line that is not JSON gives a discarded value, which is not an
        // object and is skipped.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("seconds")) total += j["seconds"].get<double>();
    }
    return total;
}

void BM_AutoplayLevels1To10(benchmark::State& state)
{
    double game = 0;
    double wall = 0;
    double cpu = 0;
    for (auto _ : state) {
        // mkdtemp writes the real name over the six X's, so the string must be writable and is the
        // folder's path afterwards.
        std::string folder = (std::filesystem::temp_directory_path() / "hookstone-bench-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr) {
            state.SkipWithError("no temporary folder");
            return;
        }
        const Run run = runGame({HOOKSTONE_BINARY, "--headless", "--autoplay", "--levels", "1-10", "--data-dir", folder});
        // Comes before the status test, so a failed run leaves no folder behind either.
        std::filesystem::remove_all(folder);
        if (run.status != 0) {
            state.SkipWithError("the bot did not win levels 1-10");
            return;
        }
        game += levelSeconds(run.out);
        wall += run.wallSeconds;
        cpu += run.cpuSeconds;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["level_s"] = game / runs;
    state.counters["wall_s"] = wall / runs;
    state.counters["cpu_s"] = cpu / runs;
    // A ratio of sums, so longer runs weigh more: 400 level seconds in 10 s and 400 in 30 s give
    // 800 / 40 = 20, not the mean of 40 and 13.3.
    state.counters["level_s_per_wall_s"] = game / wall;
    state.counters["level_s_per_cpu_s"] = game / cpu;
}
// Real time is used because the work happens in the child, which this process's own CPU time does
// not count.
BENCHMARK(BM_AutoplayLevels1To10)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
