/*
 * Measures what saving costs by changing four preferences and saving them on each iteration, in a
 * temporary folder made for the run.
 */
#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

// One profile change as the game makes it: a few values, then a durable commit.
void BM_PreferenceStoreCommit(benchmark::State& state)
{
    // mkdtemp overwrites the six X characters in place, so the string must be writable and
    // afterwards holds the real folder name.
    std::string folder = (std::filesystem::temp_directory_path() / "hookstone-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        engine::PreferenceStore store(engine::PreferenceStore::pathInDirectory(folder));
        int round = 0;
        for (auto _ : state) {
            // Gives each save new values: round 13 stores Stamina 3 and ScorePlayer 1300.
            ++round;
            store.setFloat("Diamond", static_cast<float>(round));
            store.setInt("Stamina", round % 10);
            store.setInt("LevelCurentKey", round);
            store.setFloat("ScorePlayer", static_cast<float>(round * 100));
            benchmark::DoNotOptimize(store.save());
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PreferenceStoreCommit)->Unit(benchmark::kMicrosecond);

} // namespace
