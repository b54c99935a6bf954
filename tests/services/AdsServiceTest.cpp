/*
 * Drives the ad wrappers through an ad service that answers on command, and checks what they
 * request, log, show and leave behind. A typical test starts a wrapper, answers the waiting load
 * of one kind and compares the log; reading the log also empties it, so each reading covers just
 * the step before it. One test lets the service answer by itself to look at threads. The last one
 * covers the older wrapper, which has no object in the world and keeps its ads in static fields.
 */
#include "tests/services/AdsFixture.h"

#include "engine/core/StaticFields.h"
#include "services/GameSettings.h"
#include "services/GoogleAdmob.h"

#include <thread>

namespace {

using Lines = std::vector<std::string>;

class AdsServiceTest : public AdsFixture {};

TEST_F(AdsServiceTest, AStartedWrapperLoadsEachKindWithItsUnitAndRequest)
{
    // The settings must be in place before the wrapper starts, because starting it sends the
    // requests that carry them.
    GameSettings::adBannerUnitId = "test-banner";
    GameSettings::adPopupUnitId = "test-interstitial";
    GameSettings::adUnitIdRewar = "test-rewarded-video";
    GameSettings::testDeviceId = "0123456789ABCDEF0123456789ABCDEF";
    GameSettings::simulatorDeviceId = "SIM";
    GoogleAdsMob& ads = startWrapper();
    const Lines log = lines();
    // Guards the two index reads below; further lines after them are allowed.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "[Checkpoint20190928]GoogleAdsMob created");
    EXPECT_EQ(log[1], "Checkpoint + RequestBanner");
    EXPECT_EQ(GoogleAdsMob::myInstance.get(), &ads);

    // Both device ids are expected in this order, the test device before the simulator.
    const std::vector<std::string> testDevices = {"0123456789ABCDEF0123456789ABCDEF", "SIM"};
    EXPECT_EQ(ads.interstitial->unitId(), "test-interstitial");
    EXPECT_EQ(ads.interstitial->lastRequest().testDevices, testDevices);
    EXPECT_EQ(ads.interstitial->state(), HouseAd::State::Loading);
    EXPECT_EQ(ads.rewardBasedVideo, video()) << "the one shared video";
    EXPECT_EQ(video()->unitId(), "test-rewarded-video");
    EXPECT_EQ(video()->lastRequest().testDevices, testDevices);
    EXPECT_EQ(video()->state(), HouseAd::State::Loading);

    const auto banners = AdService::visibleBanners();
    EXPECT_TRUE(banners.empty()) << "not loaded yet";
    answer(AdKind::Banner, true);
    ASSERT_EQ(AdService::visibleBanners().size(), 1u);
    // The banner is reached through the service's visible list, which it joins once its load is
    // answered.
    const std::shared_ptr<AdBanner> banner = AdService::visibleBanners()[0];
    EXPECT_EQ(banner->unitId(), "test-banner");
    EXPECT_TRUE(banner->lastRequest().testDevices.empty()) << "the banner's request is plain";
    EXPECT_EQ(banner->size(), AdBanner::Size::Standard);
    EXPECT_EQ(banner->position(), AdBanner::Position::Bottom);
}

// The cases are one continuous run and cannot be reordered. All three loads fail first, so a new
// wrapper has to ask again before the later cases can load, show, tap and close.
TEST_F(AdsServiceTest, EveryEventOfTheThreeKindsIsLoggedAndACloseReloads)
{
    GoogleAdsMob& ads = startWrapper();
    // Drops the lines of the start, which would otherwise count towards the first case.
    lines();
    struct Case {
        const char* name;
        std::function<void()> act;
        // The complete log of the step; an empty list demands silence, as for the second reward of
        // one showing.
        Lines expected;
    };
    const Case cases[] = {
        {"banner fails", [] { answer(AdKind::Banner, false); },
         {"[HandleAdFailedToLoad]HandleFailedToReceiveAd event received with message: No fill"}},
        {"interstitial fails", [] { answer(AdKind::Interstitial, false); },
         {"HandleInterstitialFailedToLoad event received with message: No fill"}},
        {"video fails", [] { answer(AdKind::RewardedVideo, false); },
         {"[Checkpoint20190928]HandleRewardBasedVideoFailedToLoad event received with message: No fill"}},
        // Nothing retries a failed load until the next start of a wrapper.
        {"the next scene's wrapper asks again",
         [this, &ads] {
             // From here on `ads` refers to a destroyed wrapper, so the later steps go through
             // myInstance.
             world->destroy(&ads.gameObject());
             frames(1);
             startWrapper();
         },
         {"[Checkpoint20190928]GoogleAdsMob created", "Checkpoint + RequestBanner"}},
        {"banner loads", [] { answer(AdKind::Banner, true); }, {"[HandleAdLoaded]HandleAdLoaded event received"}},
        {"banner tapped",
         [] { AdService::visibleBanners().back()->click(); },
         {"HandleAdOpened event received", "HandleAdLeftApplication event received", "HandleAdClosed event received"}},
        {"interstitial loads", [] { answer(AdKind::Interstitial, true); }, {"HandleInterstitialLoaded event received"}},
        {"interstitial shown", [] { GoogleAdsMob::myInstance->ShowInterstitial(); }, {"HandleInterstitialOpened event received"}},
        {"interstitial tapped",
         [] { std::static_pointer_cast<AdInterstitial>(AdService::fullScreen())->click(); },
         {"HandleInterstitialLeftApplication event received"}},
        {"interstitial closed", [] { AdService::fullScreen()->close(); }, {"HandleInterstitialClosed event received"}},
        {"video loads", [] { answer(AdKind::RewardedVideo, true); }, {"[Checkpoint20190928]HandleRewardBasedVideoLoaded event received"}},
        {"video shown",
         [] { GoogleAdsMob::myInstance->ShowRewardedvideo(); },
         {"[Checkpoint20190928]HandleRewardBasedVideoOpened event received",
          "[Checkpoint20190928]HandleRewardBasedVideoStarted event received"}},
        {"video rewarded", [] { video()->earnReward(); },
         {"[Checkpoint20190928]HandleRewardBasedVideoRewarded event received for 1 reward"}},
        {"rewarded once per showing", [] { video()->earnReward(); }, {}},
        {"video closed", [] { AdService::fullScreen()->close(); }, {"[Checkpoint20190928]HandleRewardBasedVideoClosed event received"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(lines(), c.expected);
    }
    // Each close asked for the next ad of its kind.
    EXPECT_EQ(AdService::visibleBanners().back()->state(), HouseAd::State::Loading);
    EXPECT_EQ(GoogleAdsMob::myInstance->interstitial->state(), HouseAd::State::Loading);
    EXPECT_EQ(video()->state(), HouseAd::State::Loading);
    EXPECT_EQ(AdService::fullScreen(), nullptr);
}

// The two asks fail differently: the interstitial stays silent, since the player did not ask for
// it, while the video logs a line and shows a toast.
TEST_F(AdsServiceTest, AnAdThatIsNotLoadedIsNotShownAndAVideoAskTellsThePlayer)
{
    GoogleAdsMob& ads = startWrapper();
    lines();
    ads.ShowInterstitial();
    EXPECT_TRUE(lines().empty());
    ads.ShowRewardedvideo();
    EXPECT_EQ(lines(), (Lines{"[Checkpoint20190928]ShowRewardedvideo failed", std::string("toast: ") + GoogleAdsMob::noVideoToast}));
    EXPECT_EQ(AdService::fullScreen(), nullptr);
    EXPECT_EQ(video()->state(), HouseAd::State::Loading) << "the load under way goes on";
}

TEST_F(AdsServiceTest, EventsArriveOnTheServicesThreadInBothForms)
{
    const std::thread::id game = std::this_thread::get_id();
    std::shared_ptr<AdInterstitial> ad = AdInterstitial::create("unit");
    // Atomic because the handlers count on the service's thread while the test reads here.
    std::atomic<int> onGameThread{0};
    std::atomic<int> delivered{0};
    // Shared by the handlers of both forms, the plain one and the one with a message, so one pair
    // of counters covers them.
    auto note = [&] {
        if (std::this_thread::get_id() == game) ++onGameThread;
        ++delivered;
    };
    ad->OnAdLoaded.attach(this, note);
    ad->OnAdFailedToLoad.attach(this, [&](const std::string& message) {
        EXPECT_EQ(message, "No fill");
        note();
    });

    ad->LoadAd(AdRequest{});
    answer(AdKind::Interstitial, true);
    EXPECT_EQ(delivered.load(), 1) << "a driven answer is delivered before it returns";

    // From here the service answers loads by itself, and waitUntilIdle blocks until it has done
    // so.
    AdService::setTimed(true);
    // A chance of 1.0 makes the load fail and leaves the ad Idle; 0.0 makes it succeed and leaves
    // it Loaded.
    for (const double chance : {1.0, 0.0}) {
        GameSettings::adLoadFailureChance = chance;
        std::shared_ptr<AdInterstitial> timed = AdInterstitial::create("unit");
        timed->OnAdLoaded.attach(this, note);
        timed->OnAdFailedToLoad.attach(this, [&](const std::string&) { note(); });
        timed->LoadAd(AdRequest{});
        EXPECT_EQ(timed->state(), HouseAd::State::Loading);
        AdService::waitUntilIdle();
        EXPECT_EQ(timed->state(), chance > 0.5 ? HouseAd::State::Idle : HouseAd::State::Loaded);
    }
    // One driven answer and one timed answer for each of the two chances make 3.
    EXPECT_EQ(delivered.load(), 3);
    EXPECT_EQ(onGameThread.load(), 0);
}

TEST_F(AdsServiceTest, ADetachedHandlerIsNeverCalledAndAttachingTwiceCallsOnce)
{
    std::shared_ptr<AdInterstitial> ad = AdInterstitial::create("unit");
    int calls = 0;
    // Only the address matters, as the key for attaching and detaching; the value is not used.
    const int owner = 0;
    ad->OnAdLoaded.attach(&owner, [&] { ++calls; });
    // The same owner again: one load must raise the count to 1, not 2.
    ad->OnAdLoaded.attach(&owner, [&] { ++calls; });
    ad->LoadAd(AdRequest{});
    answer(AdKind::Interstitial, true);
    EXPECT_EQ(calls, 1);

    // Uses up the loaded ad, so that a second load can succeed after the detach and show that the
    // count stays at 1.
    ad->Show();
    ad->close();
    ad->OnAdLoaded.detach(&owner);
    ad->LoadAd(AdRequest{});
    answer(AdKind::Interstitial, true);
    EXPECT_EQ(calls, 1);
}

TEST_F(AdsServiceTest, ADestroyedWrapperTakesItsAdsAndHandlersButLeavesTheSharedVideo)
{
    GoogleAdsMob& ads = startWrapper();
    answer(AdKind::RewardedVideo, true);
    // Keeps the ad object alive past its wrapper, so its state can still be read afterwards.
    const std::shared_ptr<AdInterstitial> interstitial = ads.interstitial;
    world->destroy(&ads.gameObject());
    // Runs a frame after the destroy call before its effects are checked.
    frames(1);
    lines();
    EXPECT_FALSE(GoogleAdsMob::myInstance) << "reads empty once destroyed";
    EXPECT_EQ(interstitial->state(), HouseAd::State::Destroyed);
    // The result is the number of loads answered, so 0 means that none was waiting any more.
    EXPECT_EQ(AdService::answerLoads(AdKind::Interstitial, true), 0) << "its load is dropped";
    EXPECT_EQ(AdService::answerLoads(AdKind::Banner, true), 0);
    EXPECT_TRUE(video()->IsLoaded());

    // The shared video still raises its events here; a handler the wrapper had left attached would
    // write to the log.
    video()->Show();
    video()->close();
    EXPECT_TRUE(lines().empty()) << "no handler of the destroyed wrapper runs";
}

TEST_F(AdsServiceTest, TheLegacyWrapperLoadsATopBannerAndAnInterstitialOfItsOwn)
{
    GameSettings::legacyBannerUnitId = "test-legacy-banner";
    GameSettings::legacyInterstitialUnitId = "test-legacy-interstitial";
    GameSettings::legacyTestDeviceId = "FEDCBA9876543210FEDCBA9876543210";
    const std::vector<std::string> legacyDevice = {"FEDCBA9876543210FEDCBA9876543210"};
    // Called on the class itself, with the ids set beforehand, as these requests read them.
    GoogleAdmob::RequestBanner();
    GoogleAdmob::RequestInterstitial();
    lines();
    ASSERT_TRUE(GoogleAdmob::bannerView);
    EXPECT_EQ(GoogleAdmob::bannerView->unitId(), "test-legacy-banner");
    EXPECT_EQ(GoogleAdmob::bannerView->size(), AdBanner::Size::Smart);
    EXPECT_EQ(GoogleAdmob::bannerView->position(), AdBanner::Position::Top);
    EXPECT_EQ(GoogleAdmob::bannerView->lastRequest().testDevices, legacyDevice);
    EXPECT_EQ(GoogleAdmob::interstitial->unitId(), "test-legacy-interstitial");
    EXPECT_EQ(GoogleAdmob::interstitial->lastRequest().testDevices, legacyDevice);

    // Before the load is answered this call shows nothing, and the log check further down proves
    // that it is silent too.
    GoogleAdmob::ShowInterstitial();
    EXPECT_EQ(AdService::fullScreen(), nullptr) << "not loaded yet";
    answer(AdKind::Banner, true);
    answer(AdKind::Interstitial, true);
    EXPECT_TRUE(GoogleAdmob::isBannerLoaded.load());
    EXPECT_TRUE(GoogleAdmob::bannerView->visible());
    // Hiding takes the banner off the visible list, although it stays loaded.
    GoogleAdmob::bannerView->Hide();
    EXPECT_TRUE(AdService::visibleBanners().empty());
    // Despite its name this shows the interstitial, not a banner.
    GoogleAdmob::CallBigBanner();
    EXPECT_EQ(AdService::fullScreen(), GoogleAdmob::interstitial);
    AdService::fullScreen()->close();
    EXPECT_TRUE(lines().empty()) << "the legacy handlers do nothing";

    // Another loading screen: new ads, the old banner gone from the screen.
    const std::shared_ptr<AdBanner> first = GoogleAdmob::bannerView;
    GoogleAdmob::RequestBanner();
    // A second request puts a new banner in the static field and destroys the old one; `first`
    // keeps the old object readable.
    EXPECT_NE(GoogleAdmob::bannerView, first);
    EXPECT_EQ(first->state(), HouseAd::State::Destroyed);

    // Static fields outlive a scene, so the reset has to empty the banner and clear its loaded
    // flag.
    engine::StaticFields::resetAll();
    EXPECT_FALSE(GoogleAdmob::bannerView);
    EXPECT_FALSE(GoogleAdmob::isBannerLoaded.load());
}

} // namespace
