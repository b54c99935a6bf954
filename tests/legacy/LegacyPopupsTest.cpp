#include "tests/legacy/LegacyMenuFixture.h"

#include "legacy/MenuPauseScript.h"
#include "legacy/TimeScript.h"
#include "legacy/questionZoom.h"
#include "profile/Player.h"

using engine::PlayerPrefs;

namespace {

using LegacyPopupsTest = LegacyMenuFixture;

TEST_F(LegacyPopupsTest, ThePauseBoardSettlesAndResumesTheRoundOnceItHasSlidAway)
{
    TimeScript::paused = true;
    engine::GameObject* board = world->instantiate("prefabs/boadMenu", {0.0f, 5.0f, 0.0f});
    seconds(1.0);
    MenuPauseScript& pause = *board->getComponent<MenuPauseScript>();
    EXPECT_TRUE(pause.stop);
    EXPECT_FALSE(pause.down);
    EXPECT_FLOAT_EQ(board->transform().position().y, MenuPauseScript::restY);

    TimeScript::questionGoMenu = true;
    press("resume", board);
    EXPECT_TRUE(pause.stop) << "a question popup is open";
    TimeScript::questionGoMenu = false;
    press("resume", board);
    EXPECT_FALSE(pause.stop);
    EXPECT_TRUE(TimeScript::paused) << "the round waits for the board to leave";
    seconds(1.0);
    EXPECT_EQ(count("boadMenu(Clone)"), 0);
    EXPECT_FALSE(TimeScript::paused);
}

TEST_F(LegacyPopupsTest, TheBoardsHomeButtonAsksOnceAndNoPutsTheMagnetBack)
{
    world->createObject("magnet");
    engine::GameObject* board = world->instantiate("prefabs/boadMenu", {0.0f, 5.0f, 0.0f});
    frames(1);
    press("home", board);
    press("home", board);
    frames(1);
    EXPECT_TRUE(TimeScript::questionGoMenu);
    EXPECT_EQ(count("QuestionBackMenu(Clone)"), 1);
    EXPECT_EQ(world->find("magnet"), nullptr) << "hidden while the question is open";

    engine::Input::pressBack();
    frames(2);
    EXPECT_EQ(count("QuestionBackMenu(Clone)"), 0);
    EXPECT_FALSE(TimeScript::questionGoMenu);
    EXPECT_NE(world->find("magnet"), nullptr);
}

TEST_F(LegacyPopupsTest, LeavingForTheMenuGivesBackOnlyARoundThatWasStillRunning)
{
    PlayerPrefs::SetInt("Level", 6);
    Player::LevelCurent = 6;
    TimeScript::questionGoMenu = true;
    world->instantiate("QuestionBackMenu", glm::vec3(0.0f));
    frames(1);
    press("yes", world->find("QuestionBackMenu(Clone)"));
    frames(1);
    EXPECT_EQ(world->sceneName(), "Menu");
    EXPECT_FALSE(TimeScript::questionGoMenu);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 6) << "no round was running";
}

TEST_F(LegacyPopupsTest, RestartingStartsTheRunOverAtTheTarget)
{
    PlayerPrefs::SetInt("Level", 6);
    PlayerPrefs::SetInt("NumBoom", 2);
    Player::LevelCurent = 6;
    Player::Score = Player::ScoreNew = 900;
    world->instantiate("QuestionRestart", glm::vec3(0.0f));
    frames(1);
    press("yes", world->find("QuestionRestart(Clone)"));
    frames(1);
    EXPECT_EQ(world->sceneName(), "Target");
    EXPECT_EQ(Player::Score, 0);
    EXPECT_EQ(Player::ScoreNew, 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("ScorePlayer", -1.0f), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Level", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("NumBoom", -1), 0);
}

TEST_F(LegacyPopupsTest, QuestionPopupsGrowOpenThenDropTheirZoom)
{
    engine::GameObject* popup = world->instantiate("QuestionTryAgain", glm::vec3(0.0f));
    seconds(0.25);
    EXPECT_GT(popup->transform().localScale().x, 0.3f);
    EXPECT_LT(popup->transform().localScale().x, 1.0f);
    seconds(0.5);
    EXPECT_EQ(popup->transform().localScale().x, 1.0f);
    EXPECT_EQ(popup->getComponent<questionZoom>(), nullptr);
}

} // namespace
