/*
 * Stores a player's progress in PlayerPrefs, loads the menu scene and calls the menu's click and
 * video handlers directly, then checks the scene, the Player values, the stored keys and the
 * labels. Preferences have to be written before the menu loads, because entering it replaces the
 * values in memory with the stored ones. A handler only asks for a scene or records a video event,
 * so the tests run a frame before they look at the outcome.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "frontend/MainMenuControl.h"
#include "frontend/MainMenuView.h"
#include "frontend/PlusStaminaControl.h"
#include "inhabitants/ItemManager.h"
#include "legacy/TimeScript.h"
#include "profile/Player.h"
#include "tests/frontend/FlowFixture.h"

using engine::PlayerPrefs;

namespace {

class MainMenuTest : public FlowFixture {
protected:
    // The menu as a returning player reaches it, with this much stamina and this level stored.
    MainMenuControl& enterMenu(int stamina, int level)
    {
        // Player keeps its values in statics that outlive a scene, so they are refreshed from the
        // store here. A test can therefore call this several times in one world without the last
        // round's level or stamina leaking in.
        PlayerPrefs::SetInt("Stamina", stamina);
        PlayerPrefs::SetInt("LevelCurentKey", level);
        Player::LoadInfoPlayer();
        load("NewMainMenu");
        return the<MainMenuControl>();
    }
    std::string label(const char* path) { return world->find(path)->getComponent<engine::Text>()->text(); }
    static bool staminaPopupOpen(engine::World& w)
    {
        // The name alone is not enough: the object found must also carry the popup's component.
        engine::GameObject* popup = w.find("PlusStamina");
        return popup != nullptr && popup->getComponent<PlusStaminaControl>() != nullptr;
    }
};

TEST_F(MainMenuTest, EnteringTheMenuReloadsProgressFromTheStoreAndShowsIt)
{
    PlayerPrefs::SetFloat("ScorePlayer", 2500);
    PlayerPrefs::SetFloat("Diamond", 37);
    PlayerPrefs::SetInt("NumBoom", 3);
    PlayerPrefs::SetInt("Stamina", 7);
    PlayerPrefs::SetInt("LevelCurentKey", 4);
    Player::LoadInfoPlayer();
    // What a lost level left in memory is dropped.
    Player::LevelCurent = 5;
    // Memory and store differ on purpose, 9999 against 2500 and level 5 against 4, so the checks
    // below tell which source won.
    Player::Score = 9999;
    load("NewMainMenu");

    EXPECT_EQ(Player::LevelCurent, 4);
    EXPECT_EQ(Player::Score, 2500);
    EXPECT_EQ(Player::ScoreNew, 2500);
    EXPECT_EQ(ItemManager::num, 3);
    // This test does not set the two highest-value keys itself. Loading the progress creates them,
    // one as an int and one as a float.
    EXPECT_TRUE(PlayerPrefs::HasKey("LevelHighestKey", engine::PrefType::Int));
    EXPECT_TRUE(PlayerPrefs::HasKey("ScoreHighestKey", engine::PrefType::Float));
    // The logged level is 5, so the line is written before the stored 4 replaces it.
    EXPECT_TRUE(logged("Player.LevelCurent1 5"));
    EXPECT_EQ(label("txtDiamond"), "37");
    EXPECT_EQ(label("txtStamina"), "7/10");
    EXPECT_EQ(label("txtScore"), "2500");
}

TEST_F(MainMenuTest, PlayingSpendsStaminaWritesTheCheckpointAndOpensTheTarget)
{
    PlayerPrefs::SetFloat("ScorePlayer", 1800);
    PlayerPrefs::SetInt("NumBoom", 2);
    // One stamina is the least that still lets the player in, and playing takes it to 0.
    MainMenuControl& menu = enterMenu(1, 10);
    menu.PlayGameClick();
    frames(1);
    EXPECT_EQ(Player::Stamina(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Stamina"), 0);
    // The checkpoint is named after the level being left, 10, not the 11 that play moves on to.
    // The default of -1 tells a missing key from a stored zero.
    EXPECT_EQ(PlayerPrefs::GetInt("MocScore10", -1), 1800);
    EXPECT_EQ(PlayerPrefs::GetInt("NumBoom10", -1), 2);
    EXPECT_EQ(Player::LevelCurent, 11);
    // The level session stores the level number on a win, not the menu.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelCurentKey"), 10);
    EXPECT_EQ(world->sceneName(), "Target");
}

TEST_F(MainMenuTest, AfterTheLegacyScreensTheMenuLeadsIntoTheCurrentLevelScene)
{
    // The flag is static and set before the menu loads; the route must still end in NewGamePlay.
    TimeScript::legacyFrontEnd = true;
    MainMenuControl& menu = enterMenu(1, 10);
    menu.PlayGameClick();
    frames(1);
    ASSERT_EQ(world->sceneName(), "Target");
    EXPECT_EQ(untilSceneChanges(5), "NewGamePlay");
}

TEST_F(MainMenuTest, CheckpointsAreKeptOnlyEveryFifthLevel)
{
    for (int level : {0, 5, 7, 11}) {
        MainMenuControl& menu = enterMenu(5, level);
        menu.PlayGameClick();
        frames(1);
        // The key uses the level from before the click, since playing advances it. Level 0 counts
        // as a multiple of five, so it writes MocScore0, while 7 and 11 write nothing.
        const std::string key = "MocScore" + std::to_string(level);
        EXPECT_EQ(PlayerPrefs::HasKey(key, engine::PrefType::Int), level % 5 == 0) << level;
    }
}

TEST_F(MainMenuTest, ChapterLevelsOpenWithTheirPicture)
{
    // The numbers are stored levels, one below the level about to be played. Stored 2 enters level
    // 3 through the picture, while stored 3 enters level 4 straight through the target.
    const std::pair<int, const char*> cases[] = {
        {2, "Chap"}, {29, "Chap"}, {59, "Chap"}, {3, "Target"}, {30, "Target"}, {0, "Target"}};
    for (const auto& [level, scene] : cases) {
        enterMenu(5, level).PlayGameClick();
        frames(1);
        EXPECT_EQ(world->sceneName(), scene) << level;
    }
}

TEST_F(MainMenuTest, PlayingFromLevelTwoShowsTheSecondChapterThenTheTarget)
{
    enterMenu(5, 2).PlayGameClick();
    frames(1);
    ASSERT_EQ(world->sceneName(), "Chap");
    EXPECT_NE(world->find("chap2(Clone)"), nullptr);
    // No input is given here: the picture has to move on by itself within the limit.
    EXPECT_EQ(untilSceneChanges(5.5), "Target");
    EXPECT_EQ(Player::scoreTargetEndless, 3996);
}

TEST_F(MainMenuTest, PlayingWithoutStaminaOpensTheTopUpInstead)
{
    MainMenuControl& menu = enterMenu(0, 6);
    // Checked before the click, so that the open popup further down can only come from the click.
    ASSERT_FALSE(staminaPopupOpen(*world));
    menu.PlayGameClick();
    frames(1);
    EXPECT_TRUE(staminaPopupOpen(*world));
    EXPECT_EQ(world->sceneName(), "NewMainMenu");
    EXPECT_EQ(Player::LevelCurent, 6);
    EXPECT_EQ(Player::Stamina(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("MocScore6"));
}

TEST_F(MainMenuTest, AWatchedVideoGivesThreeGemsTheFrameAfterItCloses)
{
    PlayerPrefs::SetFloat("Diamond", 4);
    MainMenuControl& menu = enterMenu(5, 3);
    menu.HandleRewardVideo();
    // The reward alone pays nothing yet. It takes the close and then a frame to turn 4 gems into
    // 7, in memory, in the store and on the label.
    EXPECT_EQ(Player::Diamond, 4);
    menu.HandleRewardClosed();
    frames(1);
    EXPECT_EQ(Player::Diamond, 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("Diamond"), 7.0f);
    EXPECT_EQ(label("txtDiamond"), "7");

    // Closed without a reward, or a reward not yet closed: nothing.
    menu.HandleRewardClosed();
    // A close without a reward must not be remembered. If it lingered, the reward that follows
    // would complete the pair and make 10.
    frames(1);
    menu.HandleRewardVideo();
    frames(1);
    EXPECT_EQ(Player::Diamond, 7);
}

TEST_F(MainMenuTest, AVideoThatIsNotLoadedGrantsNothing)
{
    PlayerPrefs::SetFloat("Diamond", 4);
    enterMenu(5, 3).ViewVideoAdsClick();
    // Gems are paid a frame late, so a wrongly granted reward needs time to show up.
    frames(2);
    EXPECT_TRUE(logged("[Checkpoint20190928]ShowRewardedvideo failed"));
    EXPECT_EQ(Player::Diamond, 4);
}

TEST_F(MainMenuTest, TheStaminaTimerKeepsTheMenuLabelsCurrent)
{
    PlayerPrefs::SetInt("Stamina", 8);
    PlayerPrefs::SetInt("LevelCurentKey", 4);
    load("PlashScreen");
    load("NewMainMenu");
    seconds(10.0);
    EXPECT_EQ(label("txtTimeStamina"), "4 : 49");
    EXPECT_EQ(label("txtStamina"), "8/10");
    // The label left 289 seconds to go, so 291 frames of one second each carry the timer past zero
    // and add one stamina.
    frames(291, 1.0);
    EXPECT_EQ(label("txtStamina"), "9/10");
}

} // namespace
