#include "config/GameConfig.h"
#include "tests/autoplay/RunAutoplay.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

namespace {

// The levels are balanced when a decent player wins the whole table in a row, buying nothing.
// A whole table takes a sanitized build far too long for one test, so every seed plays it in
// stretches that run side by side. Each stretch starts from the poorest profile that could have
// reached it, with just the previous level's target in money and no dynamite: more money only
// makes every later target nearer. The profile has stamina to spare, because waiting in the
// menu for stamina changes nothing in a level and has a test of its own.
struct Stretch {
    int first;
    int last;
};
constexpr Stretch kStretches[] = {{1, 16}, {17, 32}, {33, 48}, {49, 64}, {65, 81}};
constexpr int kStamina = 100;

void PrintTo(const Stretch& s, std::ostream* os) { *os << "levels " << s.first << "-" << s.last; }

class AutoplayContentTest : public ::testing::TestWithParam<std::tuple<int, Stretch>> {};

TEST_P(AutoplayContentTest, TheBotWinsEveryLevelOfTheStretchAtTheFirstTryWithoutBuying)
{
    const int seed = std::get<0>(GetParam());
    const Stretch stretch = std::get<1>(GetParam());
    TempDirectory data;
    const long money = stretch.first > 1 ? static_cast<long>(GameConfig::listTarget[stretch.first - 2]) : 0;
    writeProfile(data.path().string(), "pref set LevelCurentKey int " + std::to_string(stretch.first - 1) +
                                           "\npref set ScorePlayer float " + std::to_string(money) +
                                           "\npref set Stamina int " + std::to_string(kStamina) + "\n");
    const AutoplayResult r = runAutoplay("--levels " + std::to_string(stretch.first) + "-" + std::to_string(stretch.last) +
                                         " --seed " + std::to_string(seed) + " --data-dir '" + data.path().string() + "'");
    EXPECT_EQ(r.run.status, 0) << r.run.err.substr(r.run.err.size() > 2000 ? r.run.err.size() - 2000 : 0);
    ASSERT_EQ(r.levels.size(), static_cast<std::size_t>(stretch.last - stretch.first + 1)) << r.run.out;
    for (int level = stretch.first; level <= stretch.last; ++level) {
        const nlohmann::json& line = r.levels[static_cast<std::size_t>(level - stretch.first)];
        EXPECT_EQ(line.value("level", 0), level) << line.dump();
        EXPECT_TRUE(line.value("won", false)) << line.dump();
        EXPECT_EQ(line.value("attempt", 0), 1) << line.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AutoplayContentTest,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4, 5), ::testing::ValuesIn(kStretches)),
                         [](const ::testing::TestParamInfo<std::tuple<int, Stretch>>& info) {
                             const Stretch s = std::get<1>(info.param);
                             return "Seed" + std::to_string(std::get<0>(info.param)) + "Levels" + std::to_string(s.first) +
                                    "to" + std::to_string(s.last);
                         });

} // namespace
