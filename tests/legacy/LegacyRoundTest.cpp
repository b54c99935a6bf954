/*
 * Runs the legacy level scene through its whole course: the countdown, pausing, the win or loss
 * when the clock reaches zero, and the end panel with its popups and leaderboard. A test usually
 * sets stored preferences, calls startRound with a level, money and target, and then endRound,
 * which leaves one second on the clock and lets it pass. Results are read from the static
 * TimeScript and Player fields, the preferences, the log, the texts drawn and the number of live
 * prefab clones. Since the static fields outlive a scene load, tests that play several rounds
 * reset the flags in between.
 */
#include "tests/legacy/LegacyRoundFixture.h"

#include "audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "legacy/Achiement.h"
#include "round/GamePlayControl.h"
#include "services/GameSettings.h"
#include "services/SocialPlatform.h"

#include <algorithm>

namespace {

class LegacyRoundTest : public LegacyRoundFixture {
protected:
    // Asking is not free of effect: each call clears the draw queue and runs one frame, so the
    // clock and the popups move on too.
    bool drawn(const std::string& text)
    {
        const std::vector<std::string> texts = drawnTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    void pressBack()
    {
        engine::Input::pressBack();
        frames(1);
    }
};

TEST(LegacyTimeLabel, ReadsMinutesAndSecondsWithoutPaddingBelowTen)
{
    // Padding depends on the minute: 69 is one minute and 9 seconds and reads "01 : 09", while 9
    // alone reads "00 : 9". The pairs 70/69, 60/59 and 10/9 sit on either side of each change.
    const std::pair<int, const char*> labels[] = {{75, "01 : 15"}, {70, "01 : 10"}, {69, "01 : 09"}, {60, "01 : 00"},
                                                  {59, "00 : 59"}, {10, "00 : 10"}, {9, "00 : 9"},   {0, "00 : 0"}};
    for (const auto& [seconds, label] : labels) EXPECT_EQ(TimeScript::TimeLabel(seconds), label) << seconds;
}

TEST_F(LegacyRoundTest, WithTheClockTheRoundStartsAtSeventyFiveSecondsAndCountsDown)
{
    // Set before the level loads; the round then starts at 75 seconds instead of the 60 seen in
    // the next test.
    InstanceItem::isClock = true;
    startRound(12, 0, 5000);
    EXPECT_EQ(timeLabel(), "01 : 15");
    // Two whole seconds are counted, 75 to 73; the extra 0.2 keeps the check away from the moment
    // of a tick.
    seconds(2.2);
    EXPECT_EQ(timer().getTime(), 73);
    timer().setTime(69);
    EXPECT_EQ(timeLabel(), "01 : 09");
    timer().setTime(59);
    EXPECT_EQ(timeLabel(), "00 : 59");
    EXPECT_TRUE(drawn("Level : 12"));
    EXPECT_EQ(stored("Resume"), 1);
}

TEST_F(LegacyRoundTest, TheClockWaitsForTheInputDelayAndStandsWhilePaused)
{
    // The scene is loaded directly because startRound would already use up the delay under test.
    Player::LevelCurent = 3;
    TimeScript::legacyFrontEnd = true;
    load(TimeScript::sceneName);
    seconds(0.9);
    EXPECT_EQ(timer().getTime(), 60) << "the first second only takes no input";
    // 3.1 seconds have passed in all; less the first one without input, two whole ticks remain, so
    // 60 becomes 58.
    seconds(2.2);
    EXPECT_EQ(timer().getTime(), 58);
    TimeScript::paused = true;
    EXPECT_TRUE(GamePlayControl::paused) << "the hook and the miner stop with the clock";
    seconds(3);
    EXPECT_EQ(timer().getTime(), 58);
}

TEST_F(LegacyRoundTest, InTheLastTenSecondsTheLabelBlinksAndTheWarningSounds)
{
    startRound(12, 0, 5000);
    timer().setTime(10);
    int shown = 0;
    // Both flags start at the value that fails the checks below, so only the frames themselves can
    // make them pass.
    bool firstShown = false;
    bool lastShown = true;
    for (int frame = 0; frame < 60; ++frame) {
        // timeLabel runs exactly one frame, so the sixty passes cover about one second of the
        // clock and the label should be seen in about thirty of them.
        const bool visible = timeLabel().has_value();
        shown += visible ? 1 : 0;
        if (frame == 0) firstShown = visible;
        lastShown = visible;
        ASSERT_TRUE(AudioManager::Instance()->SoundTimeUp->isPlaying()) << "frame " << frame;
    }
    EXPECT_TRUE(firstShown);
    EXPECT_FALSE(lastShown);
    EXPECT_NEAR(shown, 30, 2) << "shown in the first half of each second";
}

TEST_F(LegacyRoundTest, APopUpStillFlyingWithTheTargetMoneyWinsInTheNextFrame)
{
    startRound(12, 900, 1000);
    // Recreates money still counting up: 900 shown and 1000 on its way, with the target at 1000.
    // Judged by the 900 alone, the round would be lost.
    Player::ScoreNew = 1000;
    Player::isIncrease = true;
    toLastSecond();
    // Stepping frame by frame stops right at the frame in which the clock reaches zero, so that
    // frame and the next can be checked apart; the limit of 120 keeps a stuck clock from hanging
    // the test.
    int frame = 0;
    while (timer().getTime() > 0 && frame++ < 120) frames(1);
    EXPECT_EQ(Player::Score, 1000) << "the money catches up at once";
    EXPECT_FALSE(TimeScript::paused) << "no result in that frame";
    EXPECT_EQ(count("win(Clone)"), 0);
    frames(1);
    EXPECT_TRUE(TimeScript::paused);
    EXPECT_TRUE(TimeScript::isWin);
    EXPECT_EQ(count("win(Clone)"), 1);
}

TEST_F(LegacyRoundTest, ALostRoundGivesTheLevelBackAndStoresIt)
{
    // The two stored highest values cover both outcomes: level 11 does not pass 20, which stays,
    // while money of 450 passes 300 and replaces it.
    engine::PlayerPrefs::SetInt("LevelHighest", 20);
    engine::PlayerPrefs::SetInt("ScoreHighest", 300);
    startRound(12, 450, 5000);
    // Drops the lines logged so far, so the analytics check below concerns the end of the round.
    engine::Log::takeRecent();
    endRound();

    EXPECT_TRUE(TimeScript::paused);
    EXPECT_FALSE(TimeScript::isWin);
    // The loss takes one level off, 12 to 11, and the stored level follows.
    EXPECT_EQ(Player::LevelCurent, 11);
    EXPECT_EQ(stored("Level"), 11);
    // The key is 1 while a round runs, so the 0 comes from the loss.
    EXPECT_EQ(stored("Resume"), 0);
    EXPECT_EQ(stored("LevelHighest"), 20);
    EXPECT_EQ(stored("ScoreHighest"), 450);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Score")) << "only a win stores the legacy money";
    EXPECT_FALSE(TimeScript::newAchie);
    EXPECT_EQ(count("Dark-BG(Clone)"), 1);
    ASSERT_EQ(count("lose(Clone)"), 1);
    EXPECT_EQ(world->find("lose(Clone)")->transform().position(), glm::vec3(0, 1, 0));
    EXPECT_TRUE(logged("analytics screen: Lose level 12 Screen"));
    EXPECT_TRUE(drawn("Level : 12")) << "the display still names the level that was lost";
}

TEST_F(LegacyRoundTest, LosingAtTheFreshStartStaysAtLevelZero)
{
    engine::PlayerPrefs::SetInt("LevelHighest", 5);
    // Level 0 is the floor: taking one off here would store -1.
    startRound(0, 0, 900);
    endRound();
    EXPECT_EQ(Player::LevelCurent, 0);
    EXPECT_EQ(stored("Level"), 0);
}

TEST_F(LegacyRoundTest, AWonRoundStoresMoneyAndLevelAndTheHighestValues)
{
    engine::PlayerPrefs::SetInt("LevelHighest", 20);
    // 5400 against a target of 5000 wins, and with no highest score stored beforehand it becomes
    // the highest too.
    startRound(12, 5400, 5000);
    engine::Log::takeRecent();
    endRound();

    EXPECT_TRUE(TimeScript::isWin);
    EXPECT_EQ(Player::LevelCurent, 12);
    EXPECT_EQ(stored("Level"), 12);
    EXPECT_EQ(stored("Score"), 5400);
    EXPECT_EQ(stored("ScoreHighest"), 5400);
    EXPECT_EQ(stored("LevelHighest"), 20);
    EXPECT_EQ(stored("Resume"), 1) << "a win leaves the round resumable";
    EXPECT_EQ(count("win(Clone)"), 1);
    EXPECT_TRUE(logged("analytics screen: Win level 12 Screen"));
    EXPECT_TRUE(drawn("$ 5,400"));
    EXPECT_TRUE(drawn("Level : 12"));
}

TEST_F(LegacyRoundTest, OnlyTheFirstWinOfAnAchievementLevelOpensTheNewAchievementPopup)
{
    struct Case {
        int level;
        int highest;
        bool popup;
        int highestAfter;
    };
    // The popup needs a level above the stored highest that is also an achievement level. 15 over
    // 14 opens it, 15 over 15 is no longer a first, and 16 over 15 raises the highest without a
    // popup; 14 under 20 changes nothing.
    const Case cases[] = {
        {15, 14, true, 15}, {16, 15, false, 16}, {15, 15, false, 15}, {1, 0, true, 1}, {100, 99, true, 100}, {14, 20, false, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", highest " + std::to_string(c.highest));
        // The flag is static and still true after a case with a popup, so it is cleared before the
        // next one.
        TimeScript::newAchie = false;
        engine::PlayerPrefs::SetInt("LevelHighest", c.highest);
        startRound(c.level, 10000, 1000);
        endRound();
        EXPECT_EQ(TimeScript::newAchie, c.popup);
        EXPECT_EQ(count("NewAchie(Clone)"), c.popup ? 1 : 0);
        EXPECT_EQ(stored("LevelHighest"), c.highestAfter);
    }
}

TEST_F(LegacyRoundTest, ALossThatPassesTheStoredHighestLevelRaisesItWithThePopup)
{
    engine::PlayerPrefs::SetInt("LevelHighest", 14);
    // Losing level 16 gives back 15, which is above the stored 14 and is an achievement level, so
    // the popup opens even though the round was lost.
    startRound(16, 0, 5000);
    endRound();
    EXPECT_TRUE(TimeScript::newAchie);
    EXPECT_EQ(stored("LevelHighest"), 15);
    EXPECT_TRUE(drawnTexts().empty()) << "the display stays out of the popup's way";
}

TEST_F(LegacyRoundTest, TheBackKeyOnTheEndPanelAsksOnceAboutTheMenu)
{
    // A highest level far above the one played keeps the achievement popup away, leaving the end
    // panel to take the back key.
    engine::PlayerPrefs::SetInt("LevelHighest", 50);
    startRound(12, 0, 5000);
    endRound();
    pressBack();
    EXPECT_TRUE(TimeScript::questionGoMenu);
    EXPECT_EQ(count("QuestionBackMenu(Clone)"), 1);
    // The open question takes the next back key itself; the end panel asks nothing more.
    pressBack();
    frames(1);
    // At most one is asked for, so the check holds whether the second press has already removed
    // the question or not.
    EXPECT_LE(count("QuestionBackMenu(Clone)"), 1);
}

// The new-achievement popup over the end panel takes the back key alone; the question about
// the menu waits for the next press. Closed from the achievements list it opens, it leaves the
// end panel showing again too.
TEST_F(LegacyRoundTest, TheBackKeyClosesTheNewAchievementPopupAloneAndTheEndPanelReturns)
{
    for (const bool throughList : {false, true}) {
        SCOPED_TRACE(throughList ? "from the achievements list" : "on the popup");
        TimeScript::newAchie = false;
        TimeScript::questionGoMenu = false;
        // Put back on each pass, as the win of level 15 raises it and the second pass would
        // otherwise get no popup.
        engine::PlayerPrefs::SetInt("LevelHighest", 14);
        startRound(15, 10000, 1000);
        endRound();
        ASSERT_EQ(count("NewAchie(Clone)"), 1);
        if (throughList) {
            engine::Transform* button = world->find("NewAchie(Clone)")->transform().find("achievement");
            ASSERT_NE(button, nullptr);
            // The button's handler is called directly, without a simulated tap.
            button->gameObject().getComponent<Achiement>()->OnMouseDown();
            frames(1);
            ASSERT_EQ(count("Achievements(Clone)"), 1);
        }
        pressBack();
        frames(1);
        EXPECT_EQ(count("NewAchie(Clone)"), 0);
        EXPECT_EQ(count("Achievements(Clone)"), 0);
        EXPECT_EQ(count("QuestionBackMenu(Clone)"), 0) << "the same press asked about the menu";
        EXPECT_FALSE(TimeScript::newAchie);
        EXPECT_TRUE(drawn("$ 10,000")) << "the end panel is back";
        // With the popup gone, a second press gets through to the end panel, which shows that the
        // first one was used up and not lost.
        pressBack();
        EXPECT_EQ(count("QuestionBackMenu(Clone)"), 1);
    }
}

TEST_F(LegacyRoundTest, TheBackKeyWhileTheRoundRunsOpensThePauseBoardOnce)
{
    startRound(12, 0, 5000);
    pressBack();
    EXPECT_TRUE(TimeScript::paused);
    EXPECT_EQ(count("boadMenu(Clone)"), 1);
    EXPECT_FALSE(TimeScript::questionGoMenu) << "the menu question is for the end panel";
    pressBack();
    EXPECT_EQ(count("boadMenu(Clone)"), 1);
}

TEST_F(LegacyRoundTest, GoingToTheBackgroundPausesTheRunningRoundWithItsBoardOnce)
{
    startRound(12, 0, 5000);
    frames(90);
    // Read just before leaving; 180 frames at a running clock would take about three seconds off
    // it.
    const int left = timer().getTime();
    world->applicationPause(true);
    frames(180);
    world->applicationPause(false);
    frames(1);
    EXPECT_TRUE(TimeScript::paused);
    EXPECT_EQ(timer().getTime(), left) << "the clock stood while away";
    EXPECT_EQ(count("boadMenu(Clone)"), 1);
    world->applicationPause(true);
    frames(1);
    EXPECT_EQ(count("boadMenu(Clone)"), 1) << "a second trip away opens no second board";
}

TEST_F(LegacyRoundTest, GoingToTheBackgroundOnTheEndPanelOpensNothing)
{
    startRound(12, 0, 5000);
    // Ends the round without waiting out the last second. The game is then paused as it is by the
    // pause board, so the pause flag must not be enough to bring the board up.
    timer().setTime(0);
    frames(2);
    ASSERT_TRUE(TimeScript::paused);
    world->applicationPause(true);
    frames(1);
    EXPECT_EQ(count("boadMenu(Clone)"), 0);
}

TEST_F(LegacyRoundTest, ThePauseButtonStopsTheRoundAndSlidesTheBoardIn)
{
    startRound(12, 0, 5000);
    // Eight seconds lies within the last ten, where the warning sounds, so the check below shows
    // that pausing silences it.
    timer().setTime(8);
    frames(2);
    press("PauseStyle");
    EXPECT_TRUE(TimeScript::paused);
    EXPECT_FALSE(AudioManager::Instance()->SoundTimeUp->isPlaying());
    ASSERT_EQ(count("boadMenu(Clone)"), 1);
    EXPECT_GT(world->find("boadMenu(Clone)")->transform().position().y, 0.2f) << "it comes from above";
}

TEST_F(LegacyRoundTest, TheEndPanelsButtonsOpenTheirPopups)
{
    engine::PlayerPrefs::SetInt("LevelHighest", 50);

    startRound(12, 0, 5000);
    endRound();
    press("replayStyle");
    EXPECT_TRUE(TimeScript::questionTryAgain);
    EXPECT_EQ(count("TryAgain(Clone)"), 1);
    EXPECT_TRUE(drawnTexts().empty()) << "nothing is drawn over the open popup";

    // The popup is never answered here, so its flag is cleared by hand before the next round; the
    // same goes for questionGoMenu further down.
    TimeScript::questionTryAgain = false;
    startRound(12, 0, 5000);
    endRound();
    press("moreStyle");
    EXPECT_TRUE(TimeScript::questionGoMenu);
    EXPECT_EQ(count("QuestionTryAgain(Clone)"), 1);

    TimeScript::questionGoMenu = false;
    // The same button depends on the result: after the loss above it opened QuestionTryAgain, and
    // after this win, 9000 against 5000, it opens QuestionBackMenu.
    startRound(12, 9000, 5000);
    endRound();
    press("moreStyle");
    EXPECT_EQ(count("QuestionBackMenu(Clone)"), 1);

    TimeScript::questionGoMenu = false;
    startRound(12, 9000, 5000);
    endRound();
    press("continueStyle");
    EXPECT_EQ(world->sceneName(), "NewMainMenu");
    EXPECT_FALSE(TimeScript::legacyFrontEnd) << "back in the current front end";
}

TEST_F(LegacyRoundTest, TheTargetScreenLeadsIntoTheLegacyLevelOnlyFromTheLegacyScreens)
{
    Player::LevelCurent = 7;
    // The first load relies on legacyFrontEnd still being false; the same scene is then loaded
    // with it set, so the flag alone accounts for the different destination.
    load("Target");
    EXPECT_EQ(untilSceneChanges(3), "NewGamePlay");
    TimeScript::legacyFrontEnd = true;
    load("Target");
    EXPECT_EQ(untilSceneChanges(3), TimeScript::sceneName);
    EXPECT_EQ(count("lv7(Clone)"), 1) << "the legacy level lays out the level played";
}

TEST_F(LegacyRoundTest, TheLeaderboardButtonSignsInReportsTheStoredHighestAndOpensTheBoard)
{
    engine::PlayerPrefs::SetInt("LevelHighest", 50);
    startRound(12, 0, 5000);
    endRound();
    // A loss with no money stores no highest score, which is the state the reported 0 depends on.
    ASSERT_FALSE(engine::PlayerPrefs::HasKey("ScoreHighest"));
    engine::Log::takeRecent();
    press("faceStyle");
    // Signing in, reporting and opening the view are given a few frames to finish after the press.
    frames(3);
    const std::string board = "leaderboard " + GameSettings::leaderboardId;
    EXPECT_TRUE(logged(board + ": score 0 reported")) << "no stored highest reports 0";
    EXPECT_EQ(count("LeaderboardView"), 1);

    // Signed in by then: a second press reports straight away.
    engine::PlayerPrefs::SetInt("ScoreHighest", 7770);
    TimeScript::LeaderBoard();
    frames(3);
    EXPECT_TRUE(logged(board + ": score 7770 reported"));
}

TEST_F(LegacyRoundTest, ARefusedSignInReportsNothingAndThePressCanBeRepeated)
{
    // Static as well, so it is set back at the end to let later tests sign in.
    GameSettings::signInRefused = true;
    engine::PlayerPrefs::SetInt("ScoreHighest", 500);
    engine::Log::takeRecent();
    for (int press = 0; press < 2; ++press) {
        TimeScript::LeaderBoard();
        frames(3);
    }
    // Taken once into a local, as both checks below have to read the same lines. Two refusals for
    // two presses show that a refused attempt does not block the next.
    const std::vector<std::string> lines = engine::Log::takeRecent();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "social: sign-in refused"), 2);
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("score") != std::string::npos; }));
    EXPECT_FALSE(SocialPlatform::IsAuthenticated());
    EXPECT_EQ(count("LeaderboardView"), 0);
    GameSettings::signInRefused = false;
}

} // namespace
