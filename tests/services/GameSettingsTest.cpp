#include "services/GameSettings.h"

#include "engine/core/Log.h"
#include "engine/core/StaticFields.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::reset(); }
    void TearDown() override { GameSettings::reset(); }

    void write(const std::string& text)
    {
        std::ofstream(path) << text;
    }
    std::string read() const
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    TempDirectory dir;
    std::string path = dir.file("config/hookstone/settings.json");
};

TEST_F(GameSettingsTest, AFirstStartWritesTheDefaults)
{
    ASSERT_TRUE(GameSettings::load(path));
    const nlohmann::json file = nlohmann::json::parse(read());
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
    const std::string defaultBanner = GameSettings::adBannerUnitId;
    write(R"({"analytics": {"host": "127.0.0.1:8080"}, "ads": {"loadFailureChance": 0.25}})");
    ASSERT_TRUE(GameSettings::load(path));
    EXPECT_EQ(GameSettings::analyticsHost, "127.0.0.1:8080");
    EXPECT_DOUBLE_EQ(GameSettings::adLoadFailureChance, 0.25);
    EXPECT_EQ(GameSettings::adBannerUnitId, defaultBanner);
}

TEST_F(GameSettingsTest, AMalformedFileIsReportedAndLeftForThePlayer)
{
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"{\"ads\": {", "is not valid JSON"},
        {"[1, 2]", "is not a JSON object"},
        {R"({"ads": 3})", "/ads is not an object"},
        {R"({"leaderboard": {"signInRefused": "yes"}})", "/leaderboard/signInRefused has the wrong type"},
        {R"({"ads": {"loadFailureChance": 2}})", "/ads/loadFailureChance is not between 0 and 1"},
    };
    GameSettings::load(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write(std::string(R"({"analytics": {"host": "example.test"}})"));
        GameSettings::load(path);
        engine::Log::takeRecent();
        write(c.text);
        EXPECT_FALSE(GameSettings::load(path));
        EXPECT_EQ(GameSettings::analyticsHost, "") << "the defaults are used, not the previous file";
        EXPECT_EQ(read(), c.text);
        const auto lines = engine::Log::takeRecent();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "settings: " + path + ": " + c.problem + "; using the defaults");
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
    EXPECT_EQ(GameSettings::pathFor("/tmp/run"), "/tmp/run/settings.json");
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_CONFIG_HOME", "/home/x/.cfg", 1);
    EXPECT_EQ(GameSettings::pathFor(""), "/home/x/.cfg/hookstone/settings.json");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/y", 1);
    EXPECT_EQ(GameSettings::pathFor(""), "/home/y/.config/hookstone/settings.json");
    setenv("HOME", home.c_str(), 1);
}

} // namespace
