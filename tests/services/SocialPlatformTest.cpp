/*
 * Takes sign-in, score reports and the leaderboard view through SocialPlatform and checks what
 * LeaderboardStore keeps in leaderboards.json. Callbacks run only when frames are stepped, so a
 * test calls, steps and then looks at the answer. The scores themselves are stored inside the call
 * and can be read at once. LeaderboardStore::reset() forgets what is in memory, so the next read
 * comes from the file as in a new run.
 */
#include "tests/support/TempDirectory.h"
#include "tests/support/WorldFixture.h"

#include "app/runner/HeadlessRunner.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/GameSettings.h"
#include "services/LeaderboardStore.h"
#include "services/LeaderboardView.h"
#include "services/SocialPlatform.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

namespace {

class SocialPlatformTest : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // Opening the preferences in the temporary folder also places leaderboards.json there,
        // beside them.
        engine::PlayerPrefs::open(dir.file("prefs.sqlite"));
        // The board that ShowLeaderboardUI() opens. ReportScore() is given its board by name.
        GameSettings::leaderboardId = "board";
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse, so the preferences are still open while the base fixture is
        // torn down.
        WorldFixture::TearDown();
        engine::PlayerPrefs::close();
    }

    // What a callback was given, and nothing until it runs.
    struct Answer {
        // Empty means not answered yet, which the tests must tell apart from an answer of false.
        std::optional<bool> success;
        SocialPlatform::Callback callback()
        {
            // The callback holds a pointer to this Answer, which must therefore stay alive and in
            // place until the frame that answers.
            return [this](bool ok) { success = ok; };
        }
    };

    void signIn()
    {
        SocialPlatform::Authenticate(nullptr);
        // The sign-in only takes effect in this frame. Reports made before it would be refused.
        frames(1);
    }

    std::string fileText(const std::string& name)
    {
        std::ifstream in(dir.file(name));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<std::string> asideFiles()
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            // The rest of the name differs from file to file, so the files are found by how their
            // names begin.
            if (name.rfind("leaderboards.json.corrupt-", 0) == 0) found.push_back(entry.path().string());
        }
        return found;
    }

    // Destroyed after TearDown has run, so the database is closed by then.
    TempDirectory dir;
};

TEST_F(SocialPlatformTest, AnswersComeInALaterFrameNeverInsideTheCall)
{
    Answer signIn;
    SocialPlatform::Authenticate(signIn.callback());
    EXPECT_FALSE(signIn.success.has_value());
    frames(1);
    ASSERT_TRUE(signIn.success.has_value());
    EXPECT_TRUE(*signIn.success);
    EXPECT_TRUE(SocialPlatform::IsAuthenticated());

    // A call made from an answer is answered a frame later again, and the host survives scene changes.
    Answer report;
    // The report is made from inside the sign-in's answer, and the scene changes before that
    // answer is due. The first frame below runs the outer callback, and the second answers the
    // report.
    SocialPlatform::Authenticate([&](bool) { SocialPlatform::ReportScore(7, "board", report.callback()); });
    world->loadScene("round-level");
    frames(1);
    EXPECT_FALSE(report.success.has_value());
    frames(1);
    EXPECT_EQ(report.success, std::optional<bool>(true));
}

TEST_F(SocialPlatformTest, ARefusedSignInReportsNothingAndCanBeTriedAgain)
{
    GameSettings::signInRefused = true;
    Answer signIn;
    SocialPlatform::Authenticate(signIn.callback());
    frames(1);
    EXPECT_EQ(signIn.success, std::optional<bool>(false));
    EXPECT_FALSE(SocialPlatform::IsAuthenticated());

    Answer report;
    SocialPlatform::ReportScore(500, "board", report.callback());
    frames(1);
    EXPECT_EQ(report.success, std::optional<bool>(false));
    EXPECT_TRUE(LeaderboardStore::scores("board").empty());
    // A refused report must not even create the file.
    EXPECT_FALSE(std::filesystem::exists(dir.file("leaderboards.json")));

    // The setting is looked at again on each attempt, so an earlier refusal doesn't stick.
    GameSettings::signInRefused = false;
    Answer again;
    SocialPlatform::Authenticate(again.callback());
    frames(1);
    EXPECT_EQ(again.success, std::optional<bool>(true));
}

TEST_F(SocialPlatformTest, EachBoardKeepsItsTenBestDistinctScoresInTheFile)
{
    signIn();
    // Thirteen reports with 300 twice make twelve distinct scores, and the two lowest, 10 and 0,
    // drop out. 5000000000 doesn't fit in 32 bits. No frame is stepped, since storing doesn't wait
    // for the answer.
    for (const std::int64_t s : std::initializer_list<std::int64_t>{300, 100, 300, 0, 5000000000LL, 50, 60, 70, 80, 90, 110, 120, 10}) {
        SocialPlatform::ReportScore(s, "board", nullptr);
    }
    SocialPlatform::ReportScore(1, "other", nullptr);
    const std::vector<std::int64_t> best = {5000000000LL, 300, 120, 110, 100, 90, 80, 70, 60, 50};
    EXPECT_EQ(LeaderboardStore::scores("board"), best);

    // Read back as the next run would.
    LeaderboardStore::reset();
    EXPECT_EQ(LeaderboardStore::scores("board"), best);
    EXPECT_EQ(LeaderboardStore::scores("other"), std::vector<std::int64_t>{1});
    EXPECT_TRUE(LeaderboardStore::scores("unknown").empty());
}

TEST_F(SocialPlatformTest, ACorruptScoresFileIsReportedKeptAsideAndNeverOverwritten)
{
    // One bad entry condemns the whole file: the 300 beside -5 is not rescued. 9007199254740992 is
    // one above the highest score allowed. The last text is sound JSON, but its padding takes it
    // past 1 MiB.
    const std::string damaged[] = {
        "{\"boards\": {\"board\": [1, 2",
        "[1, 2]",
        "{\"boards\": {\"board\": [\"many\"]}}",
        "{\"boards\": {\"board\": [300, -5]}}",
        "{\"boards\": {\"board\": [9007199254740992]}}",
        "{\"boards\": {\"board\": [18446744073709551615]}}", // would wrap to -1
        "{\"boards\": {\"board\": [1]}, \"pad\": \"" + std::string(1 << 20, ' ') + "\"}",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 60));
        // Clears what the round before put aside, so that exactly one file is expected below.
        for (const std::string& f : asideFiles()) std::filesystem::remove(f);
        std::ofstream(dir.file("leaderboards.json")) << text;
        LeaderboardStore::reset();
        engine::Log::takeRecent();
        EXPECT_TRUE(LeaderboardStore::scores("board").empty());
        const std::vector<std::string> lines = engine::Log::takeRecent();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(dir.file("leaderboards.json")), std::string::npos) << lines[0];
        EXPECT_TRUE(fileText("leaderboards.json") == text) << "only reading it changed it";

        signIn();
        // The first score stored after the failed read is what moves the damaged file aside. A new
        // file then takes its place.
        SocialPlatform::ReportScore(42, "board", nullptr);
        const std::vector<std::string> aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream kept(aside[0]);
        EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(kept), {}) == text);
        LeaderboardStore::reset();
        // Just the new score: nothing is carried over from the damaged file, not even the readable
        // 1 in the last text.
        EXPECT_EQ(LeaderboardStore::scores("board"), std::vector<std::int64_t>{42});
    }
}

TEST_F(SocialPlatformTest, AScoreOutOfRangeIsNotReportedAndTheFileIsLeftAlone)
{
    signIn();
    SocialPlatform::ReportScore(500, "board", nullptr);
    const std::string before = fileText("leaderboards.json");
    // One below the range, one above it and the lowest value the type can hold. The highest score
    // is 9007199254740991, or 2^53 - 1, up to which a double still holds every whole number
    // exactly.
    for (const std::int64_t score : {std::int64_t{-1}, LeaderboardStore::kMaxScore + 1, std::numeric_limits<std::int64_t>::min()}) {
        SCOPED_TRACE(score);
        engine::Log::takeRecent();
        Answer report;
        SocialPlatform::ReportScore(score, "board", report.callback());
        frames(1);
        EXPECT_EQ(report.success, std::optional<bool>(false));
        const std::vector<std::string> lines = engine::Log::takeRecent();
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find("not reported: the score is outside 0 to 9007199254740991"), std::string::npos) << lines[0];
    }
    EXPECT_EQ(fileText("leaderboards.json"), before);
    // The limit itself is accepted, and it must come back from the file digit for digit.
    SocialPlatform::ReportScore(LeaderboardStore::kMaxScore, "board", nullptr);
    LeaderboardStore::reset();
    EXPECT_EQ(LeaderboardStore::scores("board"), (std::vector<std::int64_t>{LeaderboardStore::kMaxScore, 500}));
}

TEST_F(SocialPlatformTest, TheBoardViewShowsTheStoredScoresAndCloses)
{
    signIn();
    SocialPlatform::ReportScore(1200, "board", nullptr);
    SocialPlatform::ReportScore(35000, "board", nullptr);
    engine::Log::takeRecent();
    SocialPlatform::ShowLeaderboardUI();
    // The log lists the scores best first and without the grouping commas.
    EXPECT_EQ(engine::Log::takeRecent(), std::vector<std::string>{"leaderboard view board: 35000, 1200"});
    ASSERT_NE(world->find("LeaderboardView"), nullptr);

    // Opening it again refreshes the one view.
    SocialPlatform::ReportScore(9, "board", nullptr);
    SocialPlatform::ShowLeaderboardUI();
    EXPECT_EQ(world->findObjectsOfType<LeaderboardView>().size(), 1u);
    EXPECT_EQ(world->findObjectOfType<LeaderboardView>()->scores, (std::vector<std::int64_t>{35000, 1200, 9}));

    // The view needs a frame to draw its close button before the button can be pressed by name. An
    // empty string from pressNamed() means that the press was accepted.
    frames(1);
    ASSERT_EQ(engine::GUI::pressNamed("LeaderboardClose", 0), "");
    frames(2);
    EXPECT_EQ(world->find("LeaderboardView"), nullptr);
}

TEST_F(SocialPlatformTest, TheRunnerSetsWhetherSignInIsRefused)
{
    std::ostringstream out;
    HeadlessRunner runner(*world, 1.0 / 60.0, out);
    runner.run(splitScript("social signin refuse\n"));
    EXPECT_TRUE(GameSettings::signInRefused);
    runner.run(splitScript("social signin accept\n"));
    EXPECT_FALSE(GameSettings::signInRefused);
    // A wrong last word, an unknown command and a missing word must each stop the script with an
    // error.
    for (const char* bad : {"social signin maybe\n", "social signout accept\n", "social signin\n"}) {
        EXPECT_THROW(runner.run(splitScript(bad)), ScriptError) << bad;
    }
}

TEST_F(SocialPlatformTest, ScoresAreShownWithThousandsGrouped)
{
    // Commas are counted from the right, so 999 gets none and 1000 gets its first. The minus sign
    // is not counted as a digit: -4500 becomes -4,500.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-4500, "-4,500"}, {5000000000LL, "5,000,000,000"}};
    for (const auto& [score, text] : cases) EXPECT_EQ(LeaderboardView::grouped(score), text);
}

} // namespace
