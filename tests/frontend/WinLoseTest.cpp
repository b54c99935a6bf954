/*
 * Tests the popups that end a level, from the result to the scene the player's choice leads to. A
 * test starts a level with playLevel, ends it at a given sum with endLevel, which brings up the
 * win or the lose popup, and then presses buttons by their path. It checks Player's static state,
 * what PlayerPrefs stored, and the scene a frame later. Video buttons run through AdService: a
 * reward counts only once the video is closed and a frame has passed. Continues are counted in the
 * stored SaveMe, which limits later offers.
 */
#include "tests/frontend/PopupFixture.h"

#include "engine/core/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "frontend/PopupToastControl.h"
#include "frontend/ShopIapControl.h"
#include "inhabitants/ItemManager.h"
#include "services/AdRewardedVideo.h"
#include "services/AdService.h"

#include <set>

using engine::PlayerPrefs;

namespace {

class WinLoseTest : public PopupFixture {
protected:
    // Both the popup host and its shop may be absent, and that counts as not shown.
    static bool gemPopupShown()
    {
        PopupsControl* host = PopupsControl::Instance();
        return host != nullptr && host->_ShopIapControl && host->_ShopIapControl->gameObject().activeSelf();
    }

    // The sum that decides between the popups: 6400 wins, while 100 or 4100 loses.
    static constexpr std::int64_t target = 5000;

    // A level started with `money`, played as level `level`, with `gems` gems, for a target of 5000.
    void playLevel(int level, std::int64_t money, std::int64_t gems)
    {
        // Score and ScoreNew start equal, so a replay can be recognised by both returning to this
        // sum.
        Player::Score = Player::ScoreNew = money;
        Player::Diamond = gems;
        Player::scoreTargetEndless = target;
        // The money, gems and target are in place before the level loads. The level number is set
        // afterwards, so it holds whatever the load does to it.
        loadPopupLevel();
        Player::LevelCurent = level;
    }
    engine::GameObject& winObject() { return win().gameObject(); }
    engine::GameObject& loseObject() { return lose().gameObject(); }
    // Money and gems are stored as floats, which hold whole numbers exactly up to 16777216, far
    // above the sums used here, so the casts lose nothing.
    static std::int64_t storedMoney() { return static_cast<std::int64_t>(PlayerPrefs::GetFloat("ScorePlayer")); }
    static std::int64_t storedGems() { return static_cast<std::int64_t>(PlayerPrefs::GetFloat("Diamond")); }
    // A video is loaded, and the button shows it.
    static void showVideo(engine::GameObject& popup, const std::string& button)
    {
        // A count above zero shows that a video had been asked for before the press. A failed
        // ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_GT(AdService::answerLoads(AdKind::RewardedVideo, true), 0);
        press(popup, button);
        ASSERT_NE(AdService::fullScreen(), nullptr);
    }
};

// --- win ---

TEST_F(WinLoseTest, AWinShowsTheMoneyAndABonusOfFiftyToNinetyNine)
{
    playLevel(3, 1000, 10);
    endLevel(6400);
    ASSERT_TRUE(winObject().activeSelf());
    EXPECT_FALSE(loseObject().activeSelf());
    EXPECT_EQ(text(winObject(), "obj/moneyRow/text_total_score"), "6400");
    // The bonus is random, so the test checks its range and compares the label with the popup's
    // own value.
    EXPECT_GE(win().score_bonus, 50);
    EXPECT_LE(win().score_bonus, 99);
    EXPECT_EQ(text(winObject(), "obj/btWatchVideoScore/text_bonus_video"), std::to_string(win().score_bonus));
    EXPECT_FALSE(shown(winObject(), "obj/bonusRow"));
    EXPECT_FLOAT_EQ(win().obj->transform().localScale().x, 1.0f);
    EXPECT_FALSE(sharedMaskShown()) << "the win popup has no shared cover";

    // 1500 draws over the 50 values from 50 to 99 make about 30 for each. If the draws are even,
    // the chance of missing a value is far below one in a billion, so a smaller set means a wrong
    // range.
    std::set<int> seen;
    for (int i = 0; i < 1500; ++i) {
        engine::Clock::advance(0.017);
        const int bonus = PopupWinControl::GenRandomBonus();
        ASSERT_GE(bonus, 50);
        ASSERT_LE(bonus, 99);
        seen.insert(bonus);
    }
    EXPECT_EQ(seen.size(), 50u) << "every bonus comes up, the ends too";
}

// A bare "+93" didn't say what the button gives: it names the video and shows the money icon,
// all within the button.
TEST_F(WinLoseTest, TheBonusButtonSaysItGivesMoneyForAVideo)
{
    playLevel(3, 1000, 10);
    endLevel(6400);
    engine::GameObject& button = *child(winObject(), "obj/btWatchVideoScore");
    ASSERT_NE(child(button, "lblWatch"), nullptr);
    // The sentence is split over two labels, so they are joined before comparing: a bonus of 93
    // must read "Watch: +93".
    EXPECT_EQ(text(button, "lblWatch") + text(button, "text_bonus_video"), "Watch: +" + std::to_string(win().score_bonus));
    ASSERT_NE(child(button, "lblMoney"), nullptr);
    EXPECT_EQ(child(button, "lblMoney")->getComponent<engine::Image>()->sprite, "sprites/ui/icon_money");
    EXPECT_EQ(child(button, "icon")->getComponent<engine::Image>()->sprite, "sprites/ui/btn_video");

    // Boxes are compared in canvas space, where parent and child share one coordinate system. A
    // part may touch the button's edge but not cross it.
    const engine::CanvasBox outer = *button.getComponent<engine::UIRect>()->canvasBox();
    for (const char* part : {"icon", "lblWatch", "text_bonus_video", "lblMoney"}) {
        const engine::CanvasBox inner = *child(button, part)->getComponent<engine::UIRect>()->canvasBox();
        EXPECT_GE(inner.min().x, outer.min().x) << part;
        EXPECT_LE(inner.max().x, outer.max().x) << part;
        EXPECT_GE(inner.min().y, outer.min().y) << part;
        EXPECT_LE(inner.max().y, outer.max().y) << part;
    }
}

TEST_F(WinLoseTest, TheVideoBonusIsGrantedOnceTheFrameAfterARewardedClose)
{
    playLevel(3, 1000, 10);
    endLevel(6400);
    // Copied now, so the sums expected below rest on the bonus offered at the start.
    const std::int64_t bonus = win().score_bonus;

    engine::Log::takeRecent();
    // No video is loaded yet, so this press must fail, tell the player and leave the money alone.
    press(winObject(), "obj/btWatchVideoScore");
    EXPECT_TRUE(logged("[Checkpoint20190928]ShowRewardedvideo failed"));
    EXPECT_TRUE(host()._PopupToastControl->gameObject().activeSelf()) << "the player is told";
    // Grants wait for a frame, so the money is checked only after frames have run. Checked at
    // once, a wrong grant would go unseen.
    frames(2, dt);
    EXPECT_EQ(Player::Score, 6400);

    showVideo(winObject(), "obj/btWatchVideoScore");
    AdService::fullScreen()->close(); // closed without the reward
    frames(2, dt);
    EXPECT_EQ(Player::Score, 6400);

    showVideo(winObject(), "obj/btWatchVideoScore");
    // The reward is earned while the video is still open, and the close follows. Neither may
    // change the money before the next frame.
    AdRewardedVideo::Instance()->earnReward();
    AdService::fullScreen()->close();
    EXPECT_EQ(Player::Score, 6400) << "the grant waits for the frame";
    frames(1, dt);
    EXPECT_EQ(Player::Score, 6400 + bonus);
    EXPECT_EQ(storedMoney(), 6400 + bonus);
    EXPECT_EQ(text(winObject(), "obj/moneyRow/text_total_score"), std::to_string(6400 + bonus));
    EXPECT_FALSE(shown(winObject(), "obj/btWatchVideoScore"));
    EXPECT_TRUE(shown(winObject(), "obj/bonusRow"));
    // The row counts up to the new total rather than to the bonus: with a bonus of 60 it ends at
    // 6460.
    step(0.6);
    EXPECT_EQ(text(winObject(), "obj/bonusRow/text_ScoreNew"), std::to_string(6400 + bonus)) << "counted up";
    // A grant that stayed pending would be paid again in these frames.
    frames(3, dt);
    EXPECT_EQ(Player::Score, 6400 + bonus) << "one grant";
}

TEST_F(WinLoseTest, ReplayAfterAWinNeedsThreeGemsSpendsNoneAndGoesBackALevel)
{
    struct Case {
        int level;
        std::int64_t gems;
        bool replays;
        int storedLevel;
        const char* scene;
    };
    // With 3 gems level 4 is replayed: the level drops to 3, so that the main menu offers 4 again.
    // With 2 gems the press changes nothing and the scene stays. Level 1 can't drop below 1 and
    // goes straight to the target scene.
    for (const Case c : {Case{4, 3, true, 3, "NewMainMenu"}, Case{4, 2, false, 4, "popup-level"},
                         Case{1, 5, true, 1, "Target"}}) {
        // Level and gems packed into one number: 403 is level 4 with 3 gems.
        SCOPED_TRACE(c.level * 100 + c.gems);
        playLevel(c.level, 1000, c.gems);
        endLevel(6400);
        press(winObject(), "obj/btRetry");
        EXPECT_EQ(Player::Diamond, c.gems) << "no gems spent";
        // A replay takes back what the level earned, so the money returns from 6400 to the 1000 it
        // started with, in the store too.
        EXPECT_EQ(Player::Score, c.replays ? 1000 : 6400);
        EXPECT_EQ(Player::ScoreNew, c.replays ? 1000 : 6400);
        EXPECT_EQ(storedMoney(), c.replays ? 1000 : 6400);
        EXPECT_EQ(Player::LevelCurent, c.storedLevel);
        EXPECT_EQ(PlayerPrefs::GetInt("LevelCurentKey"), c.storedLevel);
        EXPECT_EQ(sceneAfterAFrame(), c.scene);
    }
}

TEST_F(WinLoseTest, NextLevelStoresTheMoneyAndLevelAndGoesToTheMainMenu)
{
    playLevel(6, 1000, 0);
    endLevel(6400);
    Player::Score = 6450; // credited after the level ended
    // The button must store the money as it is at the press, 6450, and not the 6400 the level
    // ended with.
    press(winObject(), "obj/btNextLevel");
    EXPECT_EQ(storedMoney(), 6450);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelCurentKey"), 6);
    EXPECT_EQ(sceneAfterAFrame(), "NewMainMenu");
}

// --- lose: continues ---

TEST_F(WinLoseTest, TwoContinuesAtFiveAndTenGemsThenNone)
{
    // 20 gems pay for both continues: 20 - 5 = 15, then 15 - 10 = 5.
    playLevel(3, 0, 20);
    endLevel(100);
    ASSERT_TRUE(loseObject().activeSelf());
    EXPECT_TRUE(sharedMaskShown());
    EXPECT_EQ(text(loseObject(), "obj/gemRow/txtDiamond"), "20");
    EXPECT_EQ(text(loseObject(), "obj/btSaveMeDiamond/txtDiamondSaveMe"), "5");
    EXPECT_TRUE(shown(loseObject(), "obj/btSaveMeDiamond"));
    EXPECT_TRUE(shown(loseObject(), "obj/btSaveMeVideoAds"));

    // Read before the press, as the continue adds its 15 seconds to whatever time was left.
    const int timeLeft = session().time;
    press(loseObject(), "obj/btSaveMeDiamond");
    EXPECT_EQ(Player::Diamond, 15);
    EXPECT_EQ(storedGems(), 15);
    EXPECT_EQ(PlayerPrefs::GetInt("SaveMe"), 1);
    EXPECT_FALSE(GamePlayControl::paused);
    EXPECT_EQ(session().time, timeLeft + 15);
    EXPECT_EQ(text(*world->find("hud"), "time"), std::to_string(timeLeft + 15)) << "the clock shows the added time at once";
    EXPECT_FALSE(sharedMaskShown());
    // The popup closes over popupSeconds. The small margin makes sure the animation is over before
    // the check.
    step(popupSeconds + 0.05);
    EXPECT_FALSE(loseObject().activeSelf());

    endLevel(100);
    ASSERT_TRUE(loseObject().activeSelf());
    EXPECT_EQ(text(loseObject(), "obj/btSaveMeDiamond/txtDiamondSaveMe"), "10");
    EXPECT_TRUE(shown(loseObject(), "obj/btSaveMeDiamond"));
    EXPECT_FALSE(shown(loseObject(), "obj/btSaveMeVideoAds")) << "the video only as the first continue";
    press(loseObject(), "obj/btSaveMeDiamond");
    EXPECT_EQ(Player::Diamond, 5);
    EXPECT_EQ(PlayerPrefs::GetInt("SaveMe"), 2);
    step(popupSeconds + 0.05);

    endLevel(100);
    EXPECT_FALSE(shown(loseObject(), "obj/btSaveMeDiamond"));
    EXPECT_FALSE(shown(loseObject(), "obj/btSaveMeVideoAds"));
    // Hiding the button isn't enough: the handler called directly must also refuse, taking no gems
    // and leaving the count at 2.
    lose().btSaveMeGem(); // whatever reaches it
    EXPECT_EQ(Player::Diamond, 5);
    EXPECT_EQ(PlayerPrefs::GetInt("SaveMe"), 2);
    EXPECT_TRUE(GamePlayControl::paused);
}

TEST_F(WinLoseTest, AnEmptyGroundOffersNoContinueAndPaysItsBonusOnce)
{
    playLevel(3, 0, 20);
    // With no items left the level ends by itself, so endLevel isn't called here.
    GamePlayControl::countItems = 0; // the last valuable caught and delivered
    step(popupSeconds + 0.05);
    ASSERT_TRUE(loseObject().activeSelf()) << "a bonus of at most 1200 is short of 5000";
    // The level started with no money, so the score is now exactly the bonus. It is kept to show
    // that a second end adds nothing.
    const std::int64_t withBonus = Player::Score;
    EXPECT_GE(withBonus, 500);
    EXPECT_LE(withBonus, 1200);
    EXPECT_FALSE(shown(loseObject(), "obj/btSaveMeDiamond"));
    EXPECT_FALSE(shown(loseObject(), "obj/btSaveMeVideoAds"));
    // The 20 gems would pay for a continue, so the refusal comes from the empty ground and not
    // from the price.
    lose().btSaveMeGem(); // whatever reaches it
    EXPECT_EQ(Player::Diamond, 20);
    EXPECT_EQ(PlayerPrefs::GetInt("SaveMe"), 0);
    EXPECT_TRUE(GamePlayControl::paused);

    // Time is added, but the item count is still 0, so the level ends again within the next 0.1
    // seconds.
    session().AddTimeAndContinue(15); // a continue forced all the same
    step(0.1);
    EXPECT_TRUE(GamePlayControl::paused) << "the empty level ends again at once";
    EXPECT_EQ(Player::Score, withBonus) << "without a second bonus";
}

TEST_F(WinLoseTest, AFirstLossWithFourGemsSendsContinueAndReplayToTheGemShop)
{
    // Four gems are one short of the first continue's price of 5.
    playLevel(3, 0, 4);
    endLevel(100);
    engine::Log::takeRecent();
    press(loseObject(), "obj/btSaveMeDiamond");
    EXPECT_TRUE(gemPopupShown());
    EXPECT_EQ(Player::Diamond, 4);
    EXPECT_EQ(PlayerPrefs::GetInt("SaveMe"), 0);
    // A continue that wasn't paid for isn't counted, so the video offer for the first one stays.
    EXPECT_TRUE(shown(loseObject(), "obj/btSaveMeVideoAds"));
    step(popupSeconds + 0.05);
    EXPECT_TRUE(loseObject().activeSelf()) << "the lose popup stays";

    // The shop is closed by hand, or the next check would pass because of the first press. Four
    // gems would pay for a replay, which costs 3, so they are lowered to 2.
    PopupsControl::Instance()->_ShopIapControl->gameObject().setActive(false);
    Player::Diamond = 2;
    press(loseObject(), "obj/btRetry");
    EXPECT_TRUE(gemPopupShown());
    EXPECT_EQ(Player::Diamond, 2);
    EXPECT_EQ(sceneAfterAFrame(), "popup-level");
}

TEST_F(WinLoseTest, AVideoContinueCostsNoGemsAndOnlyARewardedCloseGrantsIt)
{
    playLevel(3, 0, 20);
    endLevel(100);
    showVideo(loseObject(), "obj/btSaveMeVideoAds");
    // Closed with no reward earned: the continue stays uncounted and the level paused, and the
    // button can be used again.
    AdService::fullScreen()->close();
    frames(2, dt);
    EXPECT_EQ(PlayerPrefs::GetInt("SaveMe"), 0) << "closed without a reward";
    EXPECT_TRUE(GamePlayControl::paused);

    // The second video is watched to its reward. It counts as the first continue and adds the same
    // 15 seconds as one bought with gems, but the 20 gems stay.
    const int timeLeft = session().time;
    showVideo(loseObject(), "obj/btSaveMeVideoAds");
    AdRewardedVideo::Instance()->earnReward();
    AdService::fullScreen()->close();
    frames(1, dt);
    EXPECT_EQ(PlayerPrefs::GetInt("SaveMe"), 1);
    EXPECT_EQ(Player::Diamond, 20);
    EXPECT_FALSE(GamePlayControl::paused);
    EXPECT_EQ(session().time, timeLeft + 15);
    EXPECT_EQ(text(*world->find("hud"), "time"), std::to_string(timeLeft + 15)) << "the clock shows the added time at once";
    step(popupSeconds + 0.05);
    EXPECT_FALSE(loseObject().activeSelf());
}

TEST_F(WinLoseTest, WithoutALevelSessionAContinueIsCountedAndClosesWithoutTime)
{
    playLevel(3, 0, 20);
    endLevel(100);
    // The popup is fetched while the session still exists and is used after the session is gone.
    PopupLoseControl& popup = lose();
    // A frame has to pass before the destroyed session is gone from GamePlayControl::Instance().
    world->destroy(&session().gameObject());
    frames(1, dt);
    ASSERT_EQ(GamePlayControl::Instance(), nullptr);
    // With no session there is nothing to add time to or resume, so only the count and the closing
    // remain, and the pause stays.
    popup.btSaveMeGem();
    EXPECT_EQ(PlayerPrefs::GetInt("SaveMe"), 1);
    EXPECT_TRUE(GamePlayControl::paused) << "no time added";
    step(popupSeconds + 0.05);
    EXPECT_FALSE(popup.gameObject().activeSelf());
}

// --- lose: leaving ---

TEST_F(WinLoseTest, ReplayAfterLosingLevelOneSpendsThreeGemsAndStartsItThroughTheTarget)
{
    // Zero stands for no level won yet, which fits playing level 1.
    PlayerPrefs::SetInt("LevelCurentKey", 0);
    playLevel(1, 300, 7);
    endLevel(500);
    press(loseObject(), "obj/btRetry");
    // Unlike a replay after a win, this one is paid for: 7 - 3 = 4. The 500 made in the level is
    // dropped for the 300 it started with.
    EXPECT_EQ(Player::Diamond, 4);
    EXPECT_EQ(storedGems(), 4);
    EXPECT_EQ(Player::Score, 300);
    EXPECT_EQ(Player::ScoreNew, 300);
    EXPECT_EQ(storedMoney(), 300);
    EXPECT_EQ(Player::LevelCurent, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelCurentKey"), 0) << "the stored level is the last one won";
    EXPECT_FALSE(sharedMaskShown());
    EXPECT_EQ(sceneAfterAFrame(), "Target");
}

TEST_F(WinLoseTest, ReplayAfterLosingALaterLevelGoesThroughTheMainMenu)
{
    playLevel(8, 300, 7);
    endLevel(500);
    press(loseObject(), "obj/btRetry");
    // The current level steps back to 7, the one before the lost level, so the main menu leads to
    // level 8 again.
    EXPECT_EQ(Player::LevelCurent, 7);
    EXPECT_EQ(sceneAfterAFrame(), "NewMainMenu");
}

TEST_F(WinLoseTest, TheCheckpointIsTheLastMultipleOfFiveBeforeTheLostLevel)
{
    // The checkpoint lies strictly before the lost level, so losing level 5 or 10 itself gives 0
    // or 5. The cases match (level - 1) / 5 * 5 in whole numbers: level 10 gives 9 / 5 = 1, and so
    // 5.
    const std::pair<int, int> cases[] = {{1, 0}, {4, 0}, {5, 0}, {6, 5}, {7, 5}, {10, 5}, {11, 10}, {15, 10}, {16, 15}};
    for (const auto& [level, checkpoint] : cases) EXPECT_EQ(PopupLoseControl::checkpointOf(level), checkpoint) << level;
}

TEST_F(WinLoseTest, GivingUpFallsBackToTheCheckpointsMoneyAndDynamite)
{
    // A checkpoint's money and dynamite are stored under keys that end in its level. Losing level
    // 7 falls back to 5, so these two values must replace the 4100 and the 6 held at the end.
    PlayerPrefs::SetInt("MocScore5", 1234);
    PlayerPrefs::SetInt("NumBoom5", 2);
    ItemManager::num = 6;
    playLevel(7, 4000, 0);
    endLevel(4100);
    press(loseObject(), "obj/btGiveUp");
    EXPECT_EQ(Player::LevelCurent, 5);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelCurentKey"), 5);
    EXPECT_EQ(Player::Score, 1234);
    EXPECT_EQ(Player::ScoreNew, 1234);
    EXPECT_EQ(storedMoney(), 1234);
    EXPECT_EQ(ItemManager::num, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("NumBoom"), 2);
    EXPECT_EQ(sceneAfterAFrame(), "NewMainMenu");
}

TEST_F(WinLoseTest, GivingUpBeforeTheFirstCheckpointStartsLevelOneAgain)
{
    // All three levels have checkpoint 0, and 5 is the last that does.
    for (const int level : {1, 4, 5}) {
        SCOPED_TRACE(level);
        PlayerPrefs::SetInt("LevelCurentKey", level - 1);
        PlayerPrefs::SetInt("NumBoom", 3);
        ItemManager::num = 3;
        playLevel(level, 800, 0);
        endLevel(850);
        press(loseObject(), "obj/btGiveUp");
        // The default of -1 tells a stored 0 from a missing key.
        EXPECT_EQ(PlayerPrefs::GetInt("LevelCurentKey", -1), 0);
        // The current level is 1 although the stored one is 0, and the game goes to the target
        // scene without passing the main menu.
        EXPECT_EQ(Player::LevelCurent, 1);
        EXPECT_EQ(Player::Score, 0);
        EXPECT_EQ(storedMoney(), 0);
        EXPECT_EQ(ItemManager::num, 0);
        EXPECT_EQ(PlayerPrefs::GetInt("NumBoom", -1), 0);
        EXPECT_EQ(sceneAfterAFrame(), "Target");
    }
}

TEST_F(WinLoseTest, TheMainMenuButtonStoresNothing)
{
    // The stored money and level are set apart from what the level ends with, 1500 at level 3, so
    // any write by the button would show.
    PlayerPrefs::SetFloat("ScorePlayer", 1000);
    PlayerPrefs::SetInt("LevelCurentKey", 2);
    playLevel(3, 1000, 5);
    endLevel(1500);
    // In the lose popup the button with this name leads to the main menu.
    press(loseObject(), "obj/btNextLevel");
    EXPECT_EQ(storedMoney(), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelCurentKey"), 2);
    EXPECT_FALSE(sharedMaskShown());
    EXPECT_EQ(sceneAfterAFrame(), "NewMainMenu");
}

} // namespace
