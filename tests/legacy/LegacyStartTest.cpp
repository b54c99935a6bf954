/*
 * Runs the whole game headless with given arguments and a script of commands, then judges it by
 * its exit status, its error output and the JSON dumps it prints.
 */
#include "tests/support/RunGame.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

TEST(LegacyStartTest, TheLegacyStartReachesTheMenuWhoseSpriteAndImmediateButtonsTheRunnerPresses)
{
    // An empty data directory of its own gives the run a new profile, on which the last two checks
    // depend.
    TempDirectory data;
    const std::string args = "--headless --legacy --data-dir '" + data.path().string() + "'";
    // The help page hides the menu's immediate buttons while it is up: it is closed before play.
    GameRun run = runGame(args, "frames 599\ndump\nframes 1\nclick help\nframes 2\ndump\nframes 60\nclick exit\nframes 60\n"
                                "click btPlayStyle\nframes 3\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream out(run.out);
    std::vector<nlohmann::json> dumps;
    for (std::string line; std::getline(out, line);) {
        // Dumps are the lines that open with a brace; other output is passed over.
        if (!line.empty() && line[0] == '{') dumps.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(dumps.size(), 3u);
    // After 599 frames the game is still loading; the menu must be there one frame later, when
    // help is clicked.
    EXPECT_EQ(dumps[0]["scene"], "LegacyLoading");
    EXPECT_EQ(dumps[1]["scene"], "Menu");
    const auto& objects = dumps[1]["objects"];
    EXPECT_NE(std::find(objects.begin(), objects.end(), "Help(Clone)"), objects.end());
    EXPECT_EQ(dumps[2]["scene"], "Chap") << "a new profile starts with the chapter picture";
    EXPECT_EQ(dumps[2]["state"]["MenuController.getKimCuong"], 10);
}

TEST(LegacyStartTest, TheLegacyStartIsAStartOfItsOwn)
{
    // The two start options exclude each other, and the message has to name the one at fault.
    GameRun run = runGame("--headless --legacy --level 3", "");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--legacy"), std::string::npos);
}

} // namespace
