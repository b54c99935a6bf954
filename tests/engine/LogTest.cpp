/*
 * Checks the process-wide log from both ends: the file it writes and the recent lines it holds in
 * memory for takeRecent(). Each test writes through Log::line, then compares what landed on disk
 * or in memory. The log outlives a test, so the fixture resets it before and after and turns the
 * stderr echo back on at the end.
 */
#include "engine/core/Log.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::setEchoToStderr(false);
        engine::Log::reset();
    }
    void TearDown() override
    {
        engine::Log::openFile("");
        engine::Log::reset();
        engine::Log::setEchoToStderr(true);
    }
    TempDirectory dir;
};

TEST_F(LogTest, FileLinesCarryTheLocalTimeAndTheRunnerSeesThemPlain)
{
    const std::string file = dir.file("hookstone.log");
    engine::Log::openFile(file);
    engine::Log::line("first");
    engine::Log::line("second one");
    engine::Log::openFile("");
    const std::regex stamped("\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3} first\n"
                             "\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3} second one\n");
    EXPECT_TRUE(std::regex_match(readFile(file), stamped)) << readFile(file);
    EXPECT_EQ(engine::Log::takeRecent(), (std::vector<std::string>{"first", "second one"}));
}

TEST_F(LogTest, AFullFileMakesWayKeepingOnlyThePreviousOne)
{
    const std::string file = dir.file("hookstone.log");
    const std::string text(1000, 'x');
    engine::Log::openFile(file);
    // Three files' worth: the oldest is gone, the one before is kept whole.
    for (std::uintmax_t written = 0; written < 3 * engine::Log::rotateBytes; written += text.size()) engine::Log::line(text);
    engine::Log::line("last");
    engine::Log::openFile("");
    EXPECT_LE(std::filesystem::file_size(file), engine::Log::rotateBytes);
    EXPECT_LE(std::filesystem::file_size(file + ".1"), engine::Log::rotateBytes);
    // A line here takes 1000 + 24 (stamp and space) + 1 (newline) = 1025 bytes, so a file that had
    // no room for one more ends less than 1025 bytes short of the limit.
    EXPECT_GT(std::filesystem::file_size(file + ".1"), engine::Log::rotateBytes - 1100);
    EXPECT_FALSE(std::filesystem::exists(file + ".2"));
    const std::string current = readFile(file);
    EXPECT_EQ(current.substr(current.size() - 5), "last\n");

    // A file already past the limit when the game starts makes way at the first line.
    engine::Log::openFile(file + ".1");
    engine::Log::line("on top");
    engine::Log::openFile("");
    // The stamp is 10 characters of date, a space, 12 of time and a space: 24 to skip.
    EXPECT_EQ(readFile(file + ".1").substr(24), "on top\n");
}

TEST_F(LogTest, LinesNobodyTakesAreKeptUpToTheLimit)
{
    // Writes the numbers 0 to keptLines + 4, five too many, so 0 to 4 must drop out and "5" comes
    // first.
    for (std::size_t i = 0; i < engine::Log::keptLines + 5; ++i) engine::Log::line(std::to_string(i));
    const std::vector<std::string> lines = engine::Log::takeRecent();
    ASSERT_EQ(lines.size(), engine::Log::keptLines);
    EXPECT_EQ(lines.front(), "5");
    EXPECT_EQ(lines.back(), std::to_string(engine::Log::keptLines + 4));
}

} // namespace
