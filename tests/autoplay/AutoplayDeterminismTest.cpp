#include "tests/autoplay/RunAutoplay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The same seed plays the same game in every build: this build's bot, from a new profile, must
// print exactly the lines a Release build printed (checked in beside the test data). Address-
// dependent order, values read before they are set and floating-point differences between
// optimisation levels all show up as a line that differs. After a deliberate change of play,
// write the file again from a Release build (`make build`), with the bot's lines of
//   build/release/hookstone --headless --autoplay --levels 1-12 --seed 1 --data-dir EMPTY_FOLDER
TEST(AutoplayDeterminismTest, ThisBuildPlaysLevels1To12AsTheReleaseBuildDid)
{
    std::vector<std::string> expected;
    std::ifstream file(std::string(HOOKSTONE_TEST_DATA_DIR) + "/autoplay/release-seed1-levels1-12.jsonl");
    for (std::string line; std::getline(file, line);) {
        if (!line.empty()) expected.push_back(line);
    }
    ASSERT_EQ(expected.size(), 12u);

    TempDirectory data;
    const AutoplayResult r = runAutoplay("--levels 1-12 --seed 1 --data-dir '" + data.path().string() + "'");
    EXPECT_EQ(r.run.status, 0) << r.run.err.substr(r.run.err.size() > 2000 ? r.run.err.size() - 2000 : 0);
    ASSERT_EQ(r.levels.size(), expected.size()) << r.run.out;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(r.levels[i], nlohmann::json::parse(expected[i])) << "level line " << i + 1;
    }
}

} // namespace
