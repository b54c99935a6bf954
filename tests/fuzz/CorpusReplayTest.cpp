// Every file of the fuzz corpus (seeds and the regression cases of past findings) fed once through
// the fuzz targets' own entries, under this build's sanitizers: what fuzzing found stays fixed.

#include "fuzz/FuzzEntries.h"
#include "tests/support/WorldFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "services/GameSettings.h"
#include "services/LeaderboardStore.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// One fuzz target. The name is also its folder in the corpus and the suffix of its test, so it may
// hold only letters, digits and underscores.
struct Target {
    const char* name;
    void (*entry)(const std::string&);
};

// GoogleTest finds this by its name and argument type and prints the target's name instead of its
// raw bytes.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

class CorpusReplayTest : public WorldFixture, public testing::WithParamInterface<Target> {
protected:
    void TearDown() override
    {
        // The entries share static state with other tests, so it is closed and reset here, before
        // the base fixture tears down.
        engine::PlayerPrefs::close();
        LeaderboardStore::reset();
        GameSettings::reset();
        WorldFixture::TearDown();
    }
};

TEST_P(CorpusReplayTest, EveryCorpusFileRunsClean)
{
    const std::filesystem::path folder = std::filesystem::path(HOOKSTONE_DATA_DIR) / ".." / "fuzz" / "corpus" / GetParam().name;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Read as binary, so that the entry gets the file's exact bytes.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Names the corpus file in any failure reported while its entry runs.
        SCOPED_TRACE(entry.path().filename().string());
        GetParam().entry(text.str());
        ++files;
    }
    // An empty folder would otherwise pass without testing anything.
    EXPECT_GT(files, 0) << "no corpus in " << folder;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplayTest,
                         testing::Values(Target{"tiled_layout", fuzz::tiledLayout}, Target{"object_file", fuzz::objectFile},
                                         Target{"settings", fuzz::settings}, Target{"leaderboard", fuzz::leaderboard},
                                         Target{"script", fuzz::script}),
                         [](const testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

} // namespace
