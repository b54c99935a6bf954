/*
 * Runs GameSettings against real JSON text in a temporary folder, checking after each load the
 * static fields, the log lines and what the file still holds. A file that can't be read as a whole
 * gives way to the defaults, while a single bad value costs only itself, and in both cases load()
 * returns false. Engine::Log::takeRecent() hands over the lines gathered so far, so the tests call
 * it just before a load to count that load's lines alone. Several tests load once before they
 * write, because the first load creates the file and its folders. The later tests reach the same
 * settings through engine::StaticFields, by dotted names.
 */
#include "services/GameSettings.h"

#include "engine/core/JSONFile.h"
#include "engine/core/Log.h"
#include "engine/core/StaticFields.h"
#include "engine/input/KeyBindings.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The settings are static and outlive the fixture object, so a value that one test loads would
// reach the next one without the reset in TearDown. GoogleTest runs TearDown after a failed ASSERT
// too.
class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::reset(); }
    void TearDown() override { GameSettings::reset(); }

    void write(const std::string& text)
    {
        // The unnamed stream is closed at the end of the statement, so the text is on disk before
        // the caller loads it. Older content is cut off first. A stream makes no folders: the
        // path's folder must exist already.
        std::ofstream(path) << text;
    }
    std::string read() const
    {
        // A file that can't be opened gives an empty string here, with no error of its own.
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    TempDirectory dir;
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    std::string path = dir.file("config/hookstone/settings.json");
};

TEST_F(GameSettingsTest, AFirstStartWritesTheDefaults)
{
    // There is no file yet, and that counts as success: load() writes one and returns true.
    ASSERT_TRUE(GameSettings::load(path));
    const nlohmann::json file = nlohmann::json::parse(read());
    // Compares the file with the settings in memory, which are still the defaults, so a new
    // setting needs no change here.
    EXPECT_EQ(file, GameSettings::toJson());
    EXPECT_EQ(file["analytics"]["host"], "");
    // The defaults are the house's own placeholders, never anyone's account with a real network.
    for (const char* key : {"rewardedVideoUnitId", "bannerUnitId", "interstitialUnitId", "legacyBannerUnitId",
                            "legacyInterstitialUnitId", "testDeviceId", "legacyTestDeviceId"})
        EXPECT_EQ(file["ads"][key].get<std::string>().rfind("house-", 0), 0u) << key;
    EXPECT_EQ(file["analytics"]["propertyId"], "HS-0000");
    EXPECT_FALSE(file["leaderboard"]["leaderboardId"].get<std::string>().empty());
}

TEST_F(GameSettingsTest, KeysLeftOutKeepTheirDefaults)
{
    GameSettings::load(path);
    // The default is read from the program, not spelled out, so it can change without breaking the
    // test.
    const std::string defaultBanner = GameSettings::adBannerUnitId;
    // The "ads" section is there but lacks bannerUnitId, and other sections are missing
    // altogether: defaults are filled in key by key, and a gap is no problem to report.
    write(R"({"analytics": {"host": "127.0.0.1:8080"}, "ads": {"loadFailureChance": 0.25}})");
    ASSERT_TRUE(GameSettings::load(path));
    EXPECT_EQ(GameSettings::analyticsHost, "127.0.0.1:8080");
    EXPECT_DOUBLE_EQ(GameSettings::adLoadFailureChance, 0.25);
    EXPECT_EQ(GameSettings::adBannerUnitId, defaultBanner);
}

TEST_F(GameSettingsTest, AFileThatIsNoObjectOfSectionsIsReportedAndAllTheDefaultsAreUsed)
{
    struct Case {
        std::string text;
        std::string problem;
    };
    // The last text is valid JSON with a good host. Its padding alone is 1 << 20 = 1048576 spaces,
    // a full MiB, so the characters around it take the file over the limit and only its size can
    // be the reason for refusal.
    const Case cases[] = {
        {"[1, 2]", "is not a JSON object"},
        {R"({"ads": 3})", "/ads is not an object"},
        {R"({"analytics": {"host": "example.test"}, "pad": ")" + std::string(1 << 20, ' ') + "\"}",
         "is larger than 1 MiB"},
    };
    GameSettings::load(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // A good host is loaded first. Without it the empty host expected below would also pass if
        // a failed load simply left the old values standing.
        write(std::string(R"({"analytics": {"host": "example.test"}})"));
        GameSettings::load(path);
        engine::Log::takeRecent();
        write(c.text);
        EXPECT_FALSE(GameSettings::load(path));
        EXPECT_EQ(GameSettings::analyticsHost, "") << "the defaults are used, not the previous file";
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts on failure, and one
        // of them is over a megabyte.
        EXPECT_TRUE(read() == c.text) << "the file is left for the player to mend";
        const auto lines = engine::Log::takeRecent();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "settings: " + path + ": " + c.problem + "; using the defaults");
    }
}

// A file that isn't JSON is told as a broken level file is, by the same reader: the file, then
// the line and column where it breaks. The file stays for the player to mend, even on saving.
TEST_F(GameSettingsTest, InvalidJsonIsToldWithTheLineAndColumnAsInTheLevelFiles)
{
    struct Case {
        std::string text;
        std::string where;
    };
    // In the first text the fourth line is two spaces and a brace, so the parser stops at column
    // 3. The second is 9 characters long and breaks off, which puts the error at column 10. The
    // last one has balanced brackets, and only its depth of 70 is refused.
    const Case cases[] = {
        {"{\n  \"ads\": {\n    \"bannerUnitId\": \"x\",\n  }\n}\n", "at line 4, column 3"}, // a comma too many
        {"{\"ads\": {", "at line 1, column 10"},
        {"{\n  \"ads\": {\"rewardedVideoSeconds\": 1e999}}", "number overflow parsing '1e999'"}, // beyond a double
        {std::string(70, '[') + std::string(70, ']'), "nests arrays and objects deeper than 64 levels"},
    };
    GameSettings::load(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        nlohmann::json parsed;
        std::string problem;
        // Parsing the text directly gives the expected wording, so the log line must match the
        // shared reader's message whole, while the table holds just the part that matters.
        ASSERT_FALSE(engine::JSONFile::parse(c.text, parsed, problem));
        write(c.text);
        engine::Log::takeRecent();
        EXPECT_FALSE(GameSettings::load(path));
        const auto lines = engine::Log::takeRecent();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "settings: " + path + ": " + problem + "; using the defaults");
        EXPECT_NE(lines[0].find(c.where), std::string::npos) << lines[0];
        // Memory now holds the defaults, so a save that went through would replace the player's
        // own values with them.
        EXPECT_FALSE(GameSettings::save(path));
        EXPECT_TRUE(read() == c.text) << "the file is left for the player to mend";
    }
}

TEST_F(GameSettingsTest, AValueOfTheWrongTypeOrOutOfRangeKeepsItsDefaultAndIsReported)
{
    struct Case {
        const char* value; // in the "ads" section beside a good host
        const char* problem;
    };
    // Numbers appear in the message as they are printed after parsing, so 1e9 comes back as 1e+09.
    // A number in quotes is not converted: "30" is a wrong type although 30 would be in range.
    const Case cases[] = {
        {R"("loadFailureChance": 2)", "/ads/loadFailureChance 2 is not between 0 and 1; its default 0.0 is used"},
        {R"("loadFailureChance": -0.5)", "/ads/loadFailureChance -0.5 is not between 0 and 1; its default 0.0 is used"},
        {R"("rewardedVideoSeconds": -5)", "/ads/rewardedVideoSeconds -5 is not between 0 and 600; its default 5.0 is used"},
        {R"("rewardedVideoSeconds": 1e9)", "/ads/rewardedVideoSeconds 1e+09 is not between 0 and 600; its default 5.0 is used"},
        {R"("rewardedVideoSeconds": "30")", "/ads/rewardedVideoSeconds has the wrong type (a number belongs there)"},
        {R"("bannerUnitId": 7)", "/ads/bannerUnitId has the wrong type (text belongs there)"},
    };
    GameSettings::load(path);
    const std::string defaultBanner = GameSettings::adBannerUnitId;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        engine::Log::takeRecent();
        // The case's value goes last in "ads", after a good testDeviceId, and the closing braces
        // end the section and the file. A good neighbour in the same section shows that one bad
        // value doesn't drop the rest.
        write(std::string(R"({"analytics": {"host": "example.test"}, "ads": {"testDeviceId": "T1", )") + c.value + "}}");
        // False means that something was reported, not that nothing was loaded.
        EXPECT_FALSE(GameSettings::load(path));
        EXPECT_EQ(GameSettings::analyticsHost, "example.test") << "the good values are taken";
        EXPECT_EQ(GameSettings::testDeviceId, "T1");
        EXPECT_DOUBLE_EQ(GameSettings::adLoadFailureChance, 0.0);
        EXPECT_DOUBLE_EQ(GameSettings::rewardedVideoSeconds, 5.0);
        EXPECT_EQ(GameSettings::adBannerUnitId, defaultBanner);
        const auto lines = engine::Log::takeRecent();
        ASSERT_EQ(lines.size(), 1u);
        // Searching backwards from position 0 can only match at the start, so this asks whether
        // the line begins with the text. What follows it is left open.
        EXPECT_EQ(lines[0].rfind("settings: " + path + ": " + c.problem, 0), 0u) << lines[0];
    }
    // A word is not taken for a yes or no: the setting stays false.
    write(R"({"leaderboard": {"signInRefused": "yes"}})");
    EXPECT_FALSE(GameSettings::load(path));
    EXPECT_FALSE(GameSettings::signInRefused);
}

TEST_F(GameSettingsTest, TheInputSectionRemapsKeysAndABadOrSharedEntryIsLoggedAndSettled)
{
    using engine::KeyBindings;
    using Keys = std::vector<std::string>;
    using A = KeyBindings::Action;
    // Only the actions listed in expected are compared. An empty problems list also means that
    // load() must return true.
    struct Case {
        const char* input; // the "input" section
        std::vector<std::pair<A, Keys>> expected;
        std::vector<std::string> problems; // the start of each log line after the file's path
    };
    // Key names match in any case and are kept in their proper spelling: "LEFT" becomes "Left". An
    // action takes one name or a list, but an empty list or one wrong element, as in ["D", 3],
    // puts the whole entry back to its default. Problems come in the order of the actions, not of
    // the file: the third case starts with pause, yet launch is reported first.
    const Case cases[] = {
        {R"({"launch": "x", "walkLeft": ["a", "LEFT"], "fullScreen": "keypad enter"})",
         {{A::Launch, {"X"}}, {A::WalkLeft, {"A", "Left"}}, {A::WalkRight, {"Right"}}, {A::FullScreen, {"Keypad Enter"}}},
         {}},
        {R"({"back": "NoSuchKey", "pause": "Q"})",
         {{A::Back, {"Escape"}}, {A::Pause, {"Q"}}},
         {R"(/input/back names a key that doesn't exist: "NoSuchKey"; its default ["Escape"] is used)"}},
        {R"({"pause": 5, "launch": [], "walkRight": ["D", 3]})",
         {{A::Pause, {"P"}}, {A::Launch, {"Space", "Down"}}, {A::WalkRight, {"Right"}}},
         {"/input/launch has the wrong type", "/input/walkRight has the wrong type", "/input/pause has the wrong type"}},
        // The file's entry wins over another action's default, which keeps the rest of its keys.
        {R"({"walkLeft": "Space"})",
         {{A::WalkLeft, {"Space"}}, {A::Launch, {"Down"}}},
         {R"("Space" is the key of both walkLeft and launch; walkLeft keeps it)"}},
        // Between two entries of the file the earlier action keeps the key.
        {R"({"pause": "X", "launch": "x"})",
         {{A::Launch, {"X"}}, {A::Pause, {}}},
         {R"("X" is the key of both launch and pause; launch keeps it)", "/input/pause has no key left"}},
    };
    GameSettings::load(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        engine::Log::takeRecent();
        write(std::string(R"({"analytics": {"host": "example.test"}, "input": )") + c.input + "}");
        // A key shared by two actions is settled, but it still counts as a problem and makes
        // load() return false.
        EXPECT_EQ(GameSettings::load(path), c.problems.empty());
        EXPECT_EQ(GameSettings::analyticsHost, "example.test") << "the other sections are untouched";
        for (const auto& [action, keys] : c.expected) EXPECT_EQ(KeyBindings::keys(action), keys) << KeyBindings::settingName(action);
        const auto lines = engine::Log::takeRecent();
        ASSERT_EQ(lines.size(), c.problems.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].rfind("settings: " + path + ": " + c.problems[i], 0), 0u) << lines[i];
    }
    // Saving the window's size keeps the player's keys as written, not as they were settled.
    write(R"({"input": {"pause": "X", "launch": "x"}})");
    GameSettings::load(path);
    GameSettings::windowWidth = 1000;
    // Saving works here although the load reported the shared key. Only a file that couldn't be
    // read at all blocks it.
    ASSERT_TRUE(GameSettings::save(path));
    const nlohmann::json saved = nlohmann::json::parse(read());
    // In use, pause has lost "X" to launch and holds no key, yet the file must still give it "X".
    EXPECT_EQ(saved["input"], nlohmann::json::parse(R"({"pause": "X", "launch": "x"})"));
    EXPECT_EQ(saved["window"]["width"], 1000);

    write(R"({"input": ["Space"]})");
    EXPECT_FALSE(GameSettings::load(path));
    EXPECT_EQ(KeyBindings::keys(A::Launch), (Keys{"Space", "Down"})) << "a section that is no object: all defaults";
}

TEST_F(GameSettingsTest, TheDefaultKeysAreWrittenAndTheRunnerCanSetThem)
{
    using engine::KeyBindings;
    ASSERT_TRUE(GameSettings::load(path));
    const nlohmann::json file = nlohmann::json::parse(read());
    // The order of the actions doesn't matter in this comparison, but the order of the keys in
    // each list does.
    EXPECT_EQ(file["input"], nlohmann::json::parse(R"({"launch": ["Space", "Down"], "walkLeft": ["Left"],
        "walkRight": ["Right"], "back": ["Escape"], "pause": ["P"], "fullScreen": ["F11"]})"));
    // set() returns an empty string when it accepts the value and the problem's text when it
    // doesn't.
    EXPECT_EQ(engine::StaticFields::set("GameSettings.input.back", "Backspace"), "");
    EXPECT_EQ(KeyBindings::keys(KeyBindings::Action::Back), std::vector<std::string>{"Backspace"});
    // Text in brackets is read as a list of keys, and a bare word as one key.
    EXPECT_EQ(engine::StaticFields::set("GameSettings.input.launch", R"(["w", "Up"])"), "");
    EXPECT_EQ(KeyBindings::keyList(KeyBindings::Action::Launch), "W, Up");
    // A refused name leaves the action with the key it had.
    EXPECT_NE(engine::StaticFields::set("GameSettings.input.pause", "Nope"), "");
    EXPECT_EQ(KeyBindings::keyList(KeyBindings::Action::Pause), "P");
    // The reset must reach the key bindings too, though they are kept in KeyBindings.
    GameSettings::reset();
    EXPECT_EQ(KeyBindings::keyList(KeyBindings::Action::Back), "Escape");
}

TEST_F(GameSettingsTest, TheRunnersSetHoldsNumbersToTheSameRanges)
{
    struct Case {
        const char* field;
        const char* value;
        double expected;
        bool refused = false; // not a number at all: the runner's own check turns it away
    };
    const Case cases[] = {
        {"GameSettings.ads.rewardedVideoSeconds", "3", 3.0},
        {"GameSettings.ads.rewardedVideoSeconds", "-1", 5.0},
        {"GameSettings.ads.rewardedVideoSeconds", "1e308", 5.0},
        {"GameSettings.ads.rewardedVideoSeconds", "nan", 5.0, true},
        {"GameSettings.ads.loadFailureChance", "1", 1.0},
        {"GameSettings.ads.loadFailureChance", "1.5", 0.0},
        {"GameSettings.ads.loadFailureChance", "-0.1", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        // Starts each case from the defaults, so the 3 set by the first one can't carry over.
        GameSettings::reset();
        engine::Log::takeRecent();
        const std::string problem = engine::StaticFields::set(c.field, c.value);
        // A number out of range is no error to the caller: set() returns an empty string, logs a
        // line and uses the default. "nan" is turned away with a problem text and nothing is
        // logged.
        EXPECT_EQ(problem.empty(), !c.refused) << problem;
        const double now = std::string(c.field).find("Seconds") != std::string::npos ? GameSettings::rewardedVideoSeconds
                                                                                      : GameSettings::adLoadFailureChance;
        EXPECT_DOUBLE_EQ(now, c.expected);
        const auto lines = engine::Log::takeRecent();
        // A line is due when the field ends up with something other than the number given: "1.5"
        // leaves 0.0, so one line, while "3" leaves 3.0, so none.
        const bool defaulted = !c.refused && c.expected != std::strtod(c.value, nullptr);
        ASSERT_EQ(lines.size(), defaulted ? 1u : 0u);
        if (defaulted) {
            // The space after the name makes sure that the whole field name is matched, not the
            // start of a longer one.
            EXPECT_NE(lines[0].find(std::string(c.field) + " "), std::string::npos) << lines[0];
        }
    }
}

TEST_F(GameSettingsTest, TheRunnerCanSetThemAndResetPutsThemBack)
{
    EXPECT_EQ(engine::StaticFields::set("GameSettings.leaderboard.signInRefused", "true"), "");
    EXPECT_TRUE(GameSettings::signInRefused);
    GameSettings::reset();
    EXPECT_FALSE(GameSettings::signInRefused);
}

TEST_F(GameSettingsTest, TheFileLivesInTheDataFolderOrThePerUserConfigFolder)
{
    // A data folder that is given is used directly, without a hookstone folder inside it.
    EXPECT_EQ(GameSettings::pathFor("/tmp/run"), "/tmp/run/settings.json");
    // Both values are copied into strings before the first setenv, since the pointers from getenv
    // may not survive a change to the environment. Further down, config only tells whether the
    // variable was set.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string keptConfig = config ? config : "";
    setenv("XDG_CONFIG_HOME", "/home/x/.cfg", 1);
    EXPECT_EQ(GameSettings::pathFor(""), "/home/x/.cfg/hookstone/settings.json");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/y", 1);
    EXPECT_EQ(GameSettings::pathFor(""), "/home/y/.config/hookstone/settings.json");
    // The environment belongs to the whole process, so later tests would otherwise look for their
    // files under the made-up home.
    setenv("HOME", home.c_str(), 1);
    if (config) setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);
}

} // namespace
