/*
 * Puts a level or a bare object into a simulated world, sends it a back key, a background event or
 * a destruction, and checks the static flags that follow. Reading the log also empties it, so the
 * tests drain it right before the event whose pause lines they count.
 */
#include "round/ControllerApplication.h"

#include "inhabitants/InstanceItem.h"
#include "inhabitants/ItemManager.h"
#include "tests/round/RoundFixture.h"

namespace {

class ControllerApplicationTest : public RoundFixture {
protected:
    // Counts the log lines that contain "paused" and empties the log doing so: a second call sees
    // just what was logged since the first.
    int pauses()
    {
        int n = 0;
        for (const std::string& line : engine::Log::takeRecent()) n += line.find("paused") != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(ControllerApplicationTest, TheLevelSceneStartsWithFreshFlagsAndASecondOfDelay)
{
    // Stale values, as an earlier level could leave them, so the checks below fail unless the new
    // scene resets them.
    Hook::countCombo = 4;
    ControllerApplication::isEscape = true;
    GamePlayControl::paused = true;
    loadLevel();
    EXPECT_FLOAT_EQ(ControllerApplication::delay, 1.0f);
    frames(1, dt);
    EXPECT_EQ(Hook::countCombo, 0) << "combos do not carry over";
    EXPECT_FALSE(ControllerApplication::isEscape);
    EXPECT_FALSE(GamePlayControl::paused);
    // The delay starts at 1.0 and runs down with time, so a second later it is at zero or below.
    step(1.0);
    EXPECT_LE(ControllerApplication::delay, 0.0f);
}

TEST_F(ControllerApplicationTest, TheBackKeyPausesTheLevelOnce)
{
    loadLevelReady();
    engine::Log::takeRecent();
    engine::Input::pressBack();
    frames(1, dt);
    EXPECT_TRUE(GamePlayControl::paused);
    EXPECT_EQ(pauses(), 1);
    engine::Input::pressBack();
    frames(1, dt);
    EXPECT_EQ(pauses(), 0) << "already paused";
}

TEST_F(ControllerApplicationTest, GoingToTheBackgroundPausesARunningLevelOnly)
{
    loadLevelReady();
    engine::Log::takeRecent();
    world->applicationPause(true);
    EXPECT_TRUE(GamePlayControl::paused);
    EXPECT_EQ(pauses(), 1);
    world->applicationPause(false);
    EXPECT_TRUE(GamePlayControl::paused) << "the popup stays until the player closes it";

    loadLevelReady();
    // With no time left the level counts as finished, although nothing has paused it yet.
    session().time = 0;
    engine::Log::takeRecent();
    world->applicationPause(true);
    EXPECT_FALSE(GamePlayControl::paused) << "the level is over";
    EXPECT_EQ(pauses(), 0);
}

TEST_F(ControllerApplicationTest, OutsideALevelTheBackgroundDoesNothing)
{
    // A controller without the level scene around it: its own state ends at pause, while the
    // shared paused flag stays false.
    engine::GameObject* frame = world->createObject("frame");
    frame->addComponent<ControllerApplication>();
    world->awaken(*frame);
    frames(1, dt);
    world->applicationPause(true);
    EXPECT_FALSE(GamePlayControl::paused);
    EXPECT_EQ(frame->getComponent<ControllerApplication>()->state, ControllerApplication::gamestate::pause);
}

TEST_F(ControllerApplicationTest, LeavingTheLevelEndsItsPowerUps)
{
    engine::GameObject* holder = world->createObject("ItemManager");
    holder->addComponent<ItemManager>();
    world->awaken(*holder);
    InstanceItem::isClock = InstanceItem::isSpinach = InstanceItem::isSuperClawItem = true;
    ItemManager::num = 3;
    // Destroying the holder stands for leaving the level; a frame runs before the flags are read.
    world->destroy(holder);
    frames(1, dt);
    EXPECT_FALSE(InstanceItem::isClock || InstanceItem::isSpinach || InstanceItem::isSuperClawItem);
    EXPECT_EQ(ItemManager::num, 3) << "dynamite is a stock, kept across levels";
}

} // namespace
