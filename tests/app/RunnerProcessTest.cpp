/*
 * Runs the whole game headless, feeding it a script, and judges it by exit status, error text and
 * the JSON dumps it prints. Small helpers pick the last dump from the output and look up a stored
 * preference in it. Two runs on the same data folder show what is kept on disk and what lives only
 * as long as the process.
 */
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

// Takes the last line that isn't empty as one whole dump. With no output the parse throws, so
// callers assert the exit status first.
nlohmann::json lastDump(const GameRun& run)
{
    std::istringstream lines(run.out);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty()) last = line;
    return nlohmann::json::parse(last);
}

// Key and type must both match. A missing pair gives JSON null, which is how the deletion below is
// recognised.
nlohmann::json prefValue(const nlohmann::json& dump, const std::string& key, const std::string& type)
{
    for (const auto& p : dump["prefs"])
        if (p["key"] == key && p["type"] == type) return p["value"];
    return nullptr;
}

TEST(RunnerProcessTest, BadScriptLinesStopTheRunWithStatusTwo)
{
    struct Case {
        std::string script;
        const char* message;
    };
    const Case cases[] = {
        {"run 1\nfly away\n", "script line 2: unknown command 'fly'"},
        {"# comment\n\nrun soon\n", "script line 3: SECONDS: expected a number, not 'soon'"},
        {"frames\n", "script line 1: usage: frames N"},
        {"tap 1\n", "script line 1: usage: tap X Y"},
        {"pref set Stamina double 3\n", "script line 1: pref type must be int, float or string, not 'double'"},
        {"pref set Stamina int three\n", "script line 1: VALUE: expected a whole number, not 'three'"},
        {"set Nobody.field 3\n", "script line 1: unknown static field 'Nobody.field'"},
        {"set Player.LevelCurent seven\n", "script line 1: Player.LevelCurent needs a whole number: expected a whole number, not 'seven'"},
        {"clock set 2026-02-30T00:00:00\n", "script line 1: usage: clock set YYYY-MM-DDTHH:MM:SS"},
        {"key escape\n", "script line 1: unknown key 'escape'"},
        {"click btNothing\n", "script line 1: no active button 'btNothing'"},
        {"spawn prefabs/no-such-thing 0 0\n", "script line 1: no resource 'prefabs/no-such-thing'"},
        {"run 1\ntap \"1 2\n", "script line 2: unclosed quote"},
        {"frames 99999999999999999999\n", "script line 1: N: 99999999999999999999 is out of range (0 to 10000000)"},
        {std::string("run 1\0 x\n", 8), "script line 1: holds a NUL byte"},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps one run's store from reaching the next.
        TempDirectory data;
        GameRun run = runGame("--headless --data-dir '" + data.path().string() + "'", c.script);
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.script << " printed: " << run.err;
    }
}

TEST(RunnerProcessTest, NothingRunsWhenALaterLineIsBad)
{
    TempDirectory data;
    // The dump is valid and would print, so empty output shows that it never ran.
    GameRun run = runGame("--headless --data-dir '" + data.path().string() + "'", "dump\nrun x\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
}

TEST(RunnerProcessTest, ValuesStoredInOneRunAreReadInTheNext)
{
    TempDirectory data;
    const std::string args = "--headless --data-dir '" + data.path().string() + "'";
    // The quotes make Old Miner one value. The two prefs go to the store, while Player.Score is
    // only a static in memory.
    GameRun first = runGame(args, "pref set Top1 string \"Old Miner\"\npref set LevelCurentKey int 7\nset Player.Score 1234\ndump\n");
    ASSERT_EQ(first.status, 0) << first.err;
    nlohmann::json d1 = lastDump(first);
    EXPECT_EQ(d1["player"]["Score"], 1234);
    EXPECT_EQ(d1["scene"], "PlashScreen");

    // The same arguments mean the same folder, so Top1 must come from the first run's store.
    GameRun second = runGame(args, "pref del LevelCurentKey\ndump\n");
    ASSERT_EQ(second.status, 0) << second.err;
    nlohmann::json d2 = lastDump(second);
    EXPECT_EQ(prefValue(d2, "Top1", "string"), "Old Miner");
    EXPECT_TRUE(prefValue(d2, "LevelCurentKey", "int").is_null());
    EXPECT_EQ(d2["player"]["Score"], 0) << "statics start afresh in a new run";
    EXPECT_TRUE(std::filesystem::exists(data.file("hookstone.log")));
}

TEST(RunnerProcessTest, ACorruptStoreDoesNotStopStartUp)
{
    TempDirectory data;
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the game starts.
    std::ofstream(data.file("prefs.sqlite")) << "this is not a database, just bytes that got in the way";
    GameRun run = runGame("--headless --data-dir '" + data.path().string() + "'", "pref set Stamina int 4\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // Reading the value back shows that a working store took the place of the bad one.
    EXPECT_EQ(prefValue(lastDump(run), "Stamina", "int"), 4);
    bool movedAside = false;
    // A match at position 0 means the name starts this way; what follows it may vary.
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        movedAside = movedAside || entry.path().filename().string().find("prefs.sqlite.corrupt") == 0;
    EXPECT_TRUE(movedAside);
    EXPECT_NE(run.err.find("prefs.sqlite"), std::string::npos) << "the log names the file";
}

TEST(RunnerProcessTest, BadCommandLineOptionsAreRefused)
{
    // The script is empty, so status 2 can only come from the option.
    GameRun run = runGame("--headless --dt fast", "");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--dt needs seconds"), std::string::npos);
}

} // namespace
