/*
 * Loads the game's scenes one at a time, lets simulated frames or seconds pass, and checks which
 * scene, target or text comes next. Most tests put the level into Player or PlayerPrefs before
 * loading, because a scene takes it up as it starts. The timed checks come in pairs: still here
 * just before the limit, gone just after it. The last test instead runs the whole game headless
 * from a command script and reads the state it dumps.
 */
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/DrawQueue.h"
#include "engine/input/Input.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "frontend/Chap.h"
#include "frontend/LoadingControler.h"
#include "frontend/OpenGameController.h"
#include "frontend/PlashScreenControl.h"
#include "services/GameSettings.h"
#include "services/HitSender.h"
#include "frontend/StartMan.h"
#include "frontend/Target.h"
#include "profile/Player.h"
#include "tests/frontend/FlowFixture.h"
#include "tests/support/RunGame.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <sstream>
#include <vector>

using engine::PlayerPrefs;

namespace {

class SceneFlowTest : public FlowFixture {
protected:
    // pressNamed answers with an empty string when the press worked, so a failure prints its
    // reason. A failing ASSERT leaves only this helper, and the calling test runs on. Two frames
    // pass before callers look at the result.
    void pressSkip()
    {
        ASSERT_EQ(engine::GUI::pressNamed("Skip", 0), "");
        frames(2);
    }
};

TEST(MoneyFomatTest, GroupsDigitsByThree)
{
    // The pairs sit on both sides of a new comma: 999 and 1,000, then 999,999 and 1,000,000.
    // 1000005 shows that zeros inside a group are kept, and 2147483647 is the largest 32-bit int.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},           {900, "900"},         {999, "999"},           {1000, "1,000"},
        {1992, "1,992"},    {275912, "275,912"},  {999999, "999,999"},    {1000000, "1,000,000"},
        {1000005, "1,000,005"}, {1234567, "1,234,567"}, {2147483647, "2,147,483,647"},
    };
    for (const auto& [money, text] : cases) EXPECT_EQ(Target::MoneyFomat(money), text) << money;
}

TEST_F(SceneFlowTest, TheSplashConfiguresAnalyticsOnlyWhenTheSettingsNameAHost)
{
    if (!HitSender::available()) GTEST_SKIP() << "built without analytics (HOOKSTONE_ANALYTICS=OFF)";
    // The host has to be set before the load, since the splash decides about analytics while it
    // starts. A loopback address keeps the test off the network.
    GameSettings::analyticsHost = "127.0.0.1:9";
    load("PlashScreen");
    EXPECT_TRUE(the<PlashScreenControl>().analyticsInitialized);
    EXPECT_TRUE(logged("Enabling data collection."));
    EXPECT_FALSE(logged("analytics is off"));
}

TEST_F(SceneFlowTest, AFreshProfileGoesFromTheSplashThroughTheTargetAndTheCutsceneToLevelOne)
{
    load("PlashScreen");
    // The reason logged depends on the build: with analytics compiled in it is the missing host,
    // otherwise the build itself. The first case needs analyticsHost to be unset here.
    EXPECT_TRUE(logged(HitSender::available() ? "analytics is off: no host is set in the settings"
                                              : "analytics is off: this build has no analytics"));
    the<PlashScreenControl>().TabToPlayClick();
    frames(1);
    ASSERT_EQ(world->sceneName(), "Target");
    // With no level stored, the player starts at 1, and that is written to the preferences as
    // well. Level 1 has a target of 900.
    EXPECT_EQ(Player::LevelCurent, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelCurentKey"), 1);
    EXPECT_EQ(Player::scoreTargetEndless, 900);

    // The target screen stays for two seconds: it is still there after 1.9 and has to be gone
    // within the next 0.5. At level 1 the cutscene follows, then the level itself.
    seconds(1.9);
    EXPECT_EQ(world->sceneName(), "Target");
    EXPECT_EQ(untilSceneChanges(0.5), "openGame");
    EXPECT_EQ(untilSceneChanges(10.0), "NewGamePlay");
}

TEST_F(SceneFlowTest, TheSplashSendsReturningPlayersToTheMenu)
{
    // Only a stored level of 1 leads straight to the target; 2 is the first value that goes to the
    // menu, and 40 stands for later ones.
    const std::pair<int, const char*> cases[] = {{1, "Target"}, {2, "NewMainMenu"}, {40, "NewMainMenu"}};
    for (const auto& [level, scene] : cases) {
        PlayerPrefs::SetInt("LevelCurentKey", level);
        load("PlashScreen");
        the<PlashScreenControl>().TabToPlayClick();
        frames(1);
        EXPECT_EQ(world->sceneName(), scene) << level;
        EXPECT_EQ(Player::LevelCurent, level);
    }
}

TEST_F(SceneFlowTest, TheTargetScreenLeadsPastTheCutsceneAfterLevelOne)
{
    Player::LevelCurent = 7;
    load("Target");
    EXPECT_EQ(Player::scoreTargetEndless, 15555);
    EXPECT_EQ(untilSceneChanges(2.5), "NewGamePlay");
    // The 2.5 seconds allowed above are only an upper limit; this pins the stay to two seconds,
    // give or take 0.05.
    EXPECT_NEAR(engine::Time::time(), 2.0, 0.05);
}

TEST_F(SceneFlowTest, EndlessTargetsGrowOnEveryVisit)
{
    // Level 81 has the target 275912, and from 82 on a varying 5000 to 10000 is added. The first
    // visit must therefore land between 280912 and 285912, which is why ranges are checked and not
    // one value.
    Player::LevelCurent = 82;
    load("Target");
    const std::int64_t first = Player::scoreTargetEndless;
    EXPECT_GE(first, 275912 + 5000);
    EXPECT_LE(first, 275912 + 10000);
    EXPECT_EQ(PlayerPrefs::GetInt("ScoreEndless"), first);

    // A replay of the same level raises it as well.
    load("Target");
    const std::int64_t second = Player::scoreTargetEndless;
    EXPECT_GE(second - first, 5000);
    EXPECT_LE(second - first, 10000);
    EXPECT_EQ(PlayerPrefs::GetInt("ScoreEndless"), second);
}

TEST_F(SceneFlowTest, ALevelWithoutATableEntryKeepsTheLastTarget)
{
    // 4321 is planted before the load. Level 0 has no target of its own, so finding 4321
    // afterwards shows that the screen left the old value alone.
    Player::scoreTargetEndless = 4321;
    Player::LevelCurent = 0;
    load("Target");
    EXPECT_EQ(Player::scoreTargetEndless, 4321);
}

TEST_F(SceneFlowTest, TheTargetTextFollowsItsAnchor)
{
    Player::LevelCurent = 81;
    load("Target");
    frames(1);
    EXPECT_EQ(the<Target>().screenPos, world->find("xxx")->transform().position());
    EXPECT_EQ(Player::scoreTargetEndless, 275912);
}

// The board names the level, then says what the money under it is.
TEST_F(SceneFlowTest, TheTargetScreenNamesTheLevelAboveItsTarget)
{
    Player::LevelCurent = 12;
    load("Target");
    frames(1);
    std::vector<std::string> texts;
    // The draw queue is read after a frame has run, so it holds what was drawn. Comparing the
    // whole list also fails on an extra text or a changed order.
    for (const engine::TextDraw& t : engine::DrawQueue::texts()) texts.push_back(t.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Level 12", "Target", Target::MoneyFomat(static_cast<int>(Player::scoreTargetEndless)) + " $"}));
}

TEST_F(SceneFlowTest, EachChapterHasItsPicture)
{
    const std::pair<int, const char*> cases[] = {
        {0, "chap1(Clone)"}, {3, "chap2(Clone)"}, {30, "chap3(Clone)"}, {60, "chap4(Clone)"}};
    for (const auto& [level, picture] : cases) {
        Player::LevelCurent = level;
        load("Chap");
        EXPECT_NE(world->find(picture), nullptr) << level;
    }
    // Level 5 opens no chapter, and its picture name is empty.
    EXPECT_EQ(Chap::PictureOf(5), "");
}

TEST_F(SceneFlowTest, TheChapterPictureStaysFiveSecondsUnlessSkipped)
{
    Player::LevelCurent = 3;
    load("Chap");
    // 4.9 seconds and then at most 0.3 more bracket the five-second stay.
    seconds(4.9);
    EXPECT_EQ(world->sceneName(), "Chap");
    EXPECT_EQ(untilSceneChanges(0.3), "Target");

    load("Chap");
    pressSkip();
    EXPECT_EQ(world->sceneName(), "Target");
    EXPECT_LT(engine::Time::time(), 5.5);
}

TEST_F(SceneFlowTest, TheWalkerStopsAtTheMineThenTheCartDropsAndTheLevelLoads)
{
    Player::LevelCurent = 1;
    load("openGame");
    OpenGameController& cutscene = the<OpenGameController>();
    engine::GameObject* walker = world->find("manWalk");
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(cutscene.layer1.size(), 2u);
    EXPECT_EQ(cutscene.layer4.size(), 1u);
    // The walker moves towards smaller x while this background layer moves towards larger x, so
    // its start is kept for comparison.
    const float layerStart = cutscene.layer1[0]->transform().position().x;

    seconds(1.0);
    EXPECT_TRUE(cutscene.moveLeft);
    EXPECT_LT(walker->transform().position().x, 12.0f);
    EXPECT_GT(cutscene.layer1[0]->transform().position().x, layerStart);

    // moveLeft turns false when the walker reaches stopX. The limit of 600 frames makes a walker
    // that never arrives fail the assertion below and not hang the test.
    for (int i = 0; i < 600 && cutscene.moveLeft; ++i) frames(1);
    ASSERT_FALSE(cutscene.moveLeft);
    EXPECT_LE(walker->transform().position().x, OpenGameController::stopX);
    const float stoppedAt = walker->transform().position().x;
    seconds(0.5);
    EXPECT_FLOAT_EQ(walker->transform().position().x, stoppedAt);

    EXPECT_EQ(untilSceneChanges(5.0), "NewGamePlay");
}

TEST_F(SceneFlowTest, SkippingTheCutsceneStartsTheDropWhileTheWalkerKeepsGoing)
{
    Player::LevelCurent = 1;
    load("openGame");
    OpenGameController& cutscene = the<OpenGameController>();
    engine::GameObject* walker = world->find("manWalk");
    frames(5);
    pressSkip();
    // Skipping clears moveLeft without the walker having arrived. Unlike in the test above, a
    // false moveLeft does not mean here that he stands still.
    EXPECT_FALSE(cutscene.moveLeft);
    const float walkerX = walker->transform().position().x;
    // The drop moves the controller's own object, so its height is the one to watch.
    const float cartY = cutscene.transform().position().y;
    seconds(0.5);
    EXPECT_LT(walker->transform().position().x, walkerX);
    EXPECT_LT(cutscene.transform().position().y, cartY);
    EXPECT_EQ(untilSceneChanges(5.0), "NewGamePlay");
}

TEST_F(SceneFlowTest, TheLoadingBarFillsInFiveSecondsThenAsksForTheLegacyMenu)
{
    load("Loading");
    LoadingControler& loading = the<LoadingControler>();
    engine::Text* text = world->find("txtLoading")->getComponent<engine::Text>();
    EXPECT_TRUE(loading.loading);
    seconds(0.75);
    EXPECT_EQ(text->text(), "Loading.");
    seconds(1.6);
    // The bar grows to 411 in five seconds, 82.2 a second. After 0.75 + 1.6 = 2.35 seconds it
    // should be about 193 wide; the tolerance of 3 covers less than 0.04 seconds of growth.
    EXPECT_NEAR(loading.rect_center_loading->size.x, 411.0f / 5.0f * 2.35f, 3.0f);
    EXPECT_EQ(text->text(), "Loading");
    // This brings the total to 5.1 seconds, just past the full bar.
    seconds(2.75);
    EXPECT_EQ(world->sceneName(), "Menu");
}

TEST_F(SceneFlowTest, TheDecorativeMinerSwingsHisHookUntilThePlayerPointsBelowTheRail)
{
    load("Loading");
    engine::Transform& hook = world->find("Hook_main")->transform();
    seconds(0.5);
    const float swung = hook.rotation().z;
    EXPECT_GT(swung, 0.1f);
    seconds(3.0);
    // The swing stays within 0.52 to either side; the angle is sampled here after 3.5 seconds.
    EXPECT_LE(hook.rotation().z, 0.52f);
    EXPECT_GE(hook.rotation().z, -0.52f);

    engine::Input::press({0.0f, -1.0f});
    frames(1);
    EXPECT_TRUE(StartMan::isDragDown);
    // The angle is taken after the frame that handled the press, so any later movement would show
    // up as a difference.
    const float held = hook.rotation().z;
    seconds(0.5);
    EXPECT_FLOAT_EQ(hook.rotation().z, held);
}

// The buttons of the real scenes, pressed the way a player does.
TEST(SceneFlowRunTest, AReturningPlayerBuysStaminaAndPlaysThroughTheChapter)
{
    // The run keeps its data in a directory of its own, which has to outlive the run.
    TempDirectory data;
    // The script stores level 2 and no stamina, then clicks through the scenes. Its first
    // PlayGameClick comes with nothing to spend, so the second dump must still show the menu. Five
    // dump commands give five lines of output.
    const GameRun run = runGame("--headless --data-dir '" + data.path().string() + "'",
                                "pref set LevelCurentKey int 2\n"
                                "pref set Stamina int 0\n"
                                "run 0.2\nclick TabToPlayClick\nrun 0.2\ndump\n"
                                "click PlayGameClick\nrun 0.5\nclick BuyStaminaClick\nrun 0.1\ndump\n"
                                "click PlayGameClick\nrun 0.2\ndump\n"
                                "click Skip\nrun 0.1\ndump\nrun 2.1\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(run.out);
    // A dump is one JSON object on one line, so the output is parsed line by line.
    for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_EQ(dumps[0]["scene"], "NewMainMenu");
    EXPECT_EQ(dumps[1]["scene"], "NewMainMenu");
    // The first start's gems (20, and 20 of the daily bonus) buy ten points.
    EXPECT_EQ(dumps[1]["player"]["Diamond"], 30);
    EXPECT_EQ(dumps[1]["player"]["_Stamina"], 10);
    EXPECT_EQ(dumps[2]["scene"], "Chap");
    // Playing from the menu moves the stored level 2 up to 3. Level 3 opens a chapter, so the
    // chapter picture comes before the target.
    EXPECT_EQ(dumps[2]["player"]["LevelCurent"], 3);
    EXPECT_EQ(dumps[3]["scene"], "Target");
    // The last 2.1 seconds outlast the two seconds of the target screen.
    EXPECT_EQ(dumps[4]["scene"], "NewGamePlay");
}

} // namespace
