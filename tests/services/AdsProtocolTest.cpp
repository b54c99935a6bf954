/*
 * Puts five screens that pay for a watched video through the same tests, then checks at which
 * level ends the interstitial comes up. Each table row holds functions that open a screen, press
 * its button, read the value its grant changes and tell the amount due, so the test bodies need no
 * screen types. The tests play the ad service by hand: answer the load, ask, earn the reward,
 * close, then run frames, since the grant comes in a frame and not in the close. A screen travels
 * as a plain address, which is both the key its handlers are looked up by and the object to cast
 * back.
 */
#include "tests/frontend/FlowFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "frame/GameControl.h"
#include "frontend/MainMenuControl.h"
#include "frontend/PlusStaminaControl.h"
#include "frontend/PopupLoseControl.h"
#include "frontend/PopupWinControl.h"
#include "frontend/PopupsControl.h"
#include "frontend/ShopIapControl.h"
#include "profile/Player.h"
#include "round/GamePlayControl.h"
#include "services/AdRewardedVideo.h"
#include "services/AdService.h"
#include "services/GoogleAdsMob.h"

#include <algorithm>
#include <functional>

using engine::PlayerPrefs;

namespace {

using Lines = std::vector<std::string>;

// The game's own menu and level scenes with their advertising wrappers.
class AdsScenes : public FlowFixture {
public:
    // Gives the table's lambdas, which are not members of the fixture, a public way to look up a
    // component.
    template <class T>
    T& component()
    {
        return the<T>();
    }
    // The order matters: prefs first, then the profile, then the scene, so the menu opens on known
    // amounts, such as 10 diamonds.
    void enterMenu()
    {
        PlayerPrefs::SetInt("Stamina", 5);
        PlayerPrefs::SetFloat("Diamond", 10);
        Player::LoadInfoPlayer();
        load("NewMainMenu");
    }
    // Level 1 ended with this much money against a target of 5000.
    GamePlayControl& endLevel(std::int64_t money)
    {
        Player::LevelCurent = 1;
        Player::scoreTargetEndless = 5000;
        load("NewGamePlay");
        GamePlayControl& session = the<GamePlayControl>();
        // The money goes in after the scene load, so the load cannot replace it, and right before
        // EndGame judges it. Callers pass 100 for a loss and 6000 for a win.
        Player::Score = Player::ScoreNew = money;
        session.EndGame();
        // Lets game time run on after the end before callers reach for the popup.
        seconds(0.4);
        return session;
    }

protected:
    static std::shared_ptr<AdRewardedVideo> video() { return AdRewardedVideo::Instance(); }
    // True while either handler is still attached under the screen's address, so a false result
    // means both are gone.
    static bool attachedAny(const void* screen)
    {
        return video()->OnAdRewarded.attached(screen) || video()->OnAdClosed.attached(screen);
    }
};

// One asking screen: how to bring it up and press its button, and what its grant changes.
struct AskingScreen {
    const char* name;
    // Returns the address of the screen it brought up. It must point to the very type that `ask`
    // and `grant` of the same row cast it to.
    std::function<const void*(AdsScenes&)> open;
    std::function<void(const void*)> ask;
    // Reads the value anew at each call and takes no screen, so it still works after the screen's
    // scene has been left.
    std::function<std::int64_t()> measure;
    // The amount one grant adds. It takes the screen because the win popup keeps its bonus in a
    // field of its own; the other rows return a constant.
    std::function<std::int64_t(const void*)> grant;
    // Both log lines are compared whole, so they must match the logged text to the letter.
    const char* rewardLine;
    const char* closedLine;
};

// T must be the type whose pointer was turned into this address, because a static_cast from void*
// checks nothing. The const is taken off since pressing a button changes the screen.
template <class T>
T& as(const void* screen)
{
    return *static_cast<T*>(const_cast<void*>(screen));
}

std::vector<AskingScreen> askingScreens()
{
    // The three screens reached from the menu log the same two lines; the lose and win popups have
    // their own.
    const char* menuReward = "[Checkpoint20190928]HandleRewardVideo Called!!!";
    const char* menuClosed = "[Checkpoint20190928]HandleRewardClosed event received";
    return {
        {"main menu",
         [](AdsScenes& t) -> const void* {
             t.enterMenu();
             return &t.component<MainMenuControl>();
         },
         [](const void* s) { as<MainMenuControl>(s).ViewVideoAdsClick(); }, [] { return Player::Diamond; },
         [](const void*) { return std::int64_t{3}; }, menuReward, menuClosed},
        {"stamina popup",
         [](AdsScenes& t) -> const void* {
             t.enterMenu();
             t.component<MainMenuControl>().PlusStaminaClick();
             return &t.component<PlusStaminaControl>();
         },
         [](const void* s) { as<PlusStaminaControl>(s).ViewVideoAdsClick(); }, [] { return std::int64_t{Player::Stamina()}; },
         [](const void*) { return std::int64_t{2}; }, menuReward, menuClosed},
        {"gem shop",
         [](AdsScenes& t) -> const void* {
             t.enterMenu();
             t.component<MainMenuControl>().PlusDiamondClick();
             // The shop comes from the popups' shared holder, not from a lookup by type.
             return PopupsControl::Instance()->_ShopIapControl.get();
         },
         [](const void* s) { as<ShopIapControl>(s).ViewVideoAdsClick(); }, [] { return Player::Diamond; },
         [](const void*) { return std::int64_t{3}; }, menuReward, menuClosed},
        {"lose popup",
         [](AdsScenes& t) -> const void* { return t.endLevel(100).popupLoseControl.get(); },
         [](const void* s) { as<PopupLoseControl>(s).btWatchVideoAds(); },
         [] { return std::int64_t{PlayerPrefs::GetInt("SaveMe")}; }, [](const void*) { return std::int64_t{1}; },
         "[Checkpoint20190928]HandleRewardedTime Called!!!", "[Checkpoint20190928]HandleRewardedTimeClosed event received"},
        {"win popup",
         [](AdsScenes& t) -> const void* { return t.endLevel(6000).popupWinControl.get(); },
         [](const void* s) { as<PopupWinControl>(s).btWatchVideoAds(); }, [] { return Player::Score; },
         [](const void* s) { return as<PopupWinControl>(s).score_bonus; }, "[Checkpoint20190928]HandleRewardedBonus Called!!!",
         "[Checkpoint20190928]HandleRewardBonusClosed event received"},
    };
}

// Each asking screen in a fresh world.
class AdsProtocolTest : public AdsScenes, public ::testing::WithParamInterface<AskingScreen> {};

// Compares whole lines; a line that merely contains the text does not count.
bool has(const Lines& lines, const std::string& text) { return std::find(lines.begin(), lines.end(), text) != lines.end(); }

// For the main menu the diamonds read 10 before the ask, 10 after the reward, 10 after the close,
// 13 one frame later and still 13 three frames after that.
TEST_P(AdsProtocolTest, ARewardedAndClosedVideoGrantsOnceOnTheFirstFrameAfterTheClose)
{
    const AskingScreen& screen = GetParam();
    const void* owner = screen.open(*this);
    // The count shows that a load was really waiting; with none answered, the ask below would take
    // the not-loaded path instead.
    ASSERT_GT(AdService::answerLoads(AdKind::RewardedVideo, true), 0);
    const std::int64_t before = screen.measure();
    // Empties the log, so the lines found below come from the ask and what follows it.
    engine::Log::takeRecent();

    screen.ask(owner);
    EXPECT_EQ(AdService::fullScreen(), video());
    Lines log = engine::Log::takeRecent();
    EXPECT_TRUE(has(log, "[Checkpoint20190928]HandleRewardBasedVideoStarted event received"));

    video()->earnReward();
    frames(2);
    EXPECT_EQ(screen.measure(), before) << "a reward without a close grants nothing yet";
    AdService::fullScreen()->close();
    log = engine::Log::takeRecent();
    EXPECT_TRUE(has(log, screen.rewardLine));
    EXPECT_TRUE(has(log, screen.closedLine));
    EXPECT_EQ(screen.measure(), before) << "the grant waits for the frame";

    frames(1);
    const std::int64_t granted = before + screen.grant(owner);
    EXPECT_EQ(screen.measure(), granted);
    EXPECT_FALSE(attachedAny(owner)) << "both handlers detached";
    frames(3);
    EXPECT_EQ(screen.measure(), granted) << "exactly one grant";
    EXPECT_EQ(video()->state(), HouseAd::State::Loading) << "the next video is on its way";
}

// A close without earnReward stands for a viewer who leaves early. Anything the screen remembered
// from that showing would surface as a wrong amount after the second video.
TEST_P(AdsProtocolTest, AVideoClosedEarlyGrantsNothingAndTheNextOneGrantsOnce)
{
    const AskingScreen& screen = GetParam();
    const void* owner = screen.open(*this);
    ASSERT_GT(AdService::answerLoads(AdKind::RewardedVideo, true), 0);
    const std::int64_t before = screen.measure();

    screen.ask(owner);
    AdService::fullScreen()->close();
    frames(2);
    EXPECT_EQ(screen.measure(), before);
    EXPECT_FALSE(video()->OnAdClosed.attached(owner)) << "the closed handler is detached";

    // Cleared flags: the next video, watched to the end, grants once and only once.
    ASSERT_GT(AdService::answerLoads(AdKind::RewardedVideo, true), 0);
    // The early close had started a fresh load, which the answer above completed; without that
    // answer this ask would fail.
    screen.ask(owner);
    video()->earnReward();
    AdService::fullScreen()->close();
    frames(3);
    EXPECT_EQ(screen.measure(), before + screen.grant(owner));
}

// No load is answered here, so the video is still loading when the button is pressed.
TEST_P(AdsProtocolTest, AVideoNotLoadedOnlySaysSoAndAttachesNothing)
{
    const AskingScreen& screen = GetParam();
    const void* owner = screen.open(*this);
    const std::int64_t before = screen.measure();
    engine::Log::takeRecent();

    screen.ask(owner);
    // The whole log is compared, so one extra line, such as an opened event, fails the test as
    // well.
    EXPECT_EQ(engine::Log::takeRecent(),
              (Lines{"[Checkpoint20190928]ShowRewardedvideo failed", std::string("toast: ") + GoogleAdsMob::noVideoToast}));
    frames(3);
    EXPECT_EQ(screen.measure(), before);
    EXPECT_EQ(AdService::fullScreen(), nullptr);
    EXPECT_FALSE(attachedAny(owner));
}

// Another screen's video, shown and watched to its end: this screen has no part in it.
void watchAnotherScreensVideo()
{
    // ASSERT_GT needs a function returning void, so this helper reports nothing back to its
    // caller.
    ASSERT_GT(AdService::answerLoads(AdKind::RewardedVideo, true), 0);
    // Shown through the shared instance and not through a button, so no screen attaches its
    // handlers for this video.
    AdRewardedVideo::Instance()->Show();
    AdRewardedVideo::Instance()->earnReward();
    AdService::fullScreen()->close();
}

// Tries two leftovers that could earn an undue grant: a handler left by a failed ask, and a reward
// flag picked up from a video that another screen showed.
TEST_P(AdsProtocolTest, OnlyTheScreenWhoseVideoShowsIsPaid)
{
    const AskingScreen& screen = GetParam();
    const void* owner = screen.open(*this);
    const std::int64_t before = screen.measure();

    screen.ask(owner); // no video loaded: this ask fails
    watchAnotherScreensVideo();
    frames(3);
    EXPECT_EQ(screen.measure(), before) << "a failed ask is not paid by a later video";

    ASSERT_GT(AdService::answerLoads(AdKind::RewardedVideo, true), 0);
    screen.ask(owner);
    AdService::fullScreen()->close(); // early: no reward
    frames(2);
    EXPECT_FALSE(attachedAny(owner)) << "both handlers go with the close";
    watchAnotherScreensVideo();
    frames(2);
    ASSERT_GT(AdService::answerLoads(AdKind::RewardedVideo, true), 0);
    // If the screen had noted the other video's reward, this early close would complete the pair
    // and pay it.
    screen.ask(owner);
    AdService::fullScreen()->close(); // early again
    frames(3);
    EXPECT_EQ(screen.measure(), before) << "an early close is never paid by a reward earned elsewhere";
}

// The video is shared and outlives the scene, so it can still be earned and closed after the
// screen has gone. The owner's address is not used again after the load.
TEST_P(AdsProtocolTest, AVideoWhoseSceneIsLeftIsNotPaid)
{
    const AskingScreen& screen = GetParam();
    const void* owner = screen.open(*this);
    ASSERT_GT(AdService::answerLoads(AdKind::RewardedVideo, true), 0);
    const std::int64_t before = screen.measure();

    screen.ask(owner);
    load("Target");
    video()->earnReward();
    AdService::fullScreen()->close();
    frames(3);
    EXPECT_EQ(screen.measure(), before);
}

INSTANTIATE_TEST_SUITE_P(AdsAskingScreens, AdsProtocolTest, ::testing::ValuesIn(askingScreens()),
                         [](const ::testing::TestParamInfo<AskingScreen>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "main menu" becomes "main_menu".
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

class AdsInterstitialTest : public AdsScenes {};

// A loss is due at count 2 and a win at count 3, by equality: a loss at 3 shows nothing and keeps
// the 3. Hitting the count resets it to 0 even when no ad is loaded to show.
TEST_F(AdsInterstitialTest, TheLevelEndShowsTheInterstitialOnlyAtTheExactCount)
{
    struct Case {
        bool lost;
        int count; // level starts since the last interstitial, this one included
        bool loaded;
        bool shows;
        int countAfter;
    };
    const Case cases[] = {
        {true, 1, true, false, 1},  {true, 2, true, true, 0},    {true, 2, false, false, 0}, {false, 2, true, false, 2},
        {false, 3, true, true, 0},  {false, 3, false, false, 0}, {true, 3, true, false, 3},  {false, 4, true, false, 4},
        {true, 5, true, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lost ? "lost" : "won") + " at " + std::to_string(c.count) + (c.loaded ? "" : ", not loaded"));
        Player::LevelCurent = 1;
        Player::scoreTargetEndless = 5000;
        load("NewGamePlay");
        // Set after the load, so the level start itself cannot shift the count under test.
        GameControl::count_game = c.count;
        if (c.loaded) {
            ASSERT_GT(AdService::answerLoads(AdKind::Interstitial, true), 0);
        }
        engine::Log::takeRecent();
        Player::Score = Player::ScoreNew = c.lost ? 100 : 6000;
        the<GamePlayControl>().EndGame();
        const bool shown = AdService::fullScreen() != nullptr;
        EXPECT_EQ(shown, c.shows);
        EXPECT_EQ(has(engine::Log::takeRecent(), "HandleInterstitialOpened event received"), c.shows);
        EXPECT_EQ(GameControl::count_game, c.countAfter);
        // A full-screen ad left open would make the next case read as shown.
        if (shown) AdService::fullScreen()->close();
    }
}

} // namespace
