/*
 * Runs the front end's banner, interstitial and rewarded video from one component. Awake publishes
 * the wrapper in myInstance, then Start creates or fetches the ads, attaches handlers that mostly
 * log, and starts the loads. Closing an ad starts the next load on the same object, which keeps
 * its handlers. On destruction the handlers are detached first; the banner and interstitial are
 * then destroyed, while the shared video is left to its other users.
 */
#include "services/GoogleAdsMob.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/StaticFields.h"
#include "services/AdBanner.h"
#include "services/AdInterstitial.h"
#include "services/AdService.h"
#include "services/AdsGoogleConfig.h"
#include "services/GameSettings.h"

#include <sstream>

using engine::Log;

engine::Ref<GoogleAdsMob> GoogleAdsMob::myInstance;

namespace {
// The stream's default format drops trailing zeros: 10.0 gives "10" and 0.5 gives "0.5", where
// std::to_string would give "10.000000".
std::string decimal(double amount)
{
    std::ostringstream text;
    text << amount;
    return text.str();
}
} // namespace

void GoogleAdsMob::Awake()
{
    Log::line("[Checkpoint20190928]GoogleAdsMob created");
    // The latest wrapper wins: a second one's Awake replaces the first here, but leaves the first
    // one's ads and handlers alone.
    myInstance = this;
}

// SetupBanner has to come before showBannerAds, which uses bannerView without a null test.
void GoogleAdsMob::Start()
{
    SetupBanner();
    showBannerAds();
    SetupInterstitial();
    setupRewardedVideo();
}

void GoogleAdsMob::SetupBanner()
{
    Log::line("Checkpoint + RequestBanner");
    bannerView = AdBanner::create(AdsGoogleConfig::adBannerUnitId, AdBanner::Size::Standard, AdBanner::Position::Bottom);
    // The lambdas hold a raw pointer to this wrapper, and the same pointer is the key detachAll
    // removes them by. An event attached in any of the setup methods therefore needs its detach
    // there too.
    bannerView->OnAdLoaded.attach(this, [this] { HandleAdLoaded(); });
    bannerView->OnAdFailedToLoad.attach(this, [this](const std::string& m) { HandleAdFailedToLoad(m); });
    bannerView->OnAdOpening.attach(this, [this] { HandleAdOpened(); });
    bannerView->OnAdClosed.attach(this, [this] { HandleAdClosed(); });
    bannerView->OnAdLeavingApplication.attach(this, [this] { HandleAdLeftApplication(); });
    // An empty request: unlike the interstitial and the video, the banner names no test devices.
    bannerView->LoadAd(AdRequest{});
}

void GoogleAdsMob::showBannerAds() { bannerView->Show(); }

void GoogleAdsMob::SetupInterstitial()
{
    interstitial = AdInterstitial::create(AdsGoogleConfig::adPopupUnitId);
    interstitial->OnAdLoaded.attach(this, [this] { HandleInterstitialLoaded(); });
    interstitial->OnAdFailedToLoad.attach(this, [this](const std::string& m) { HandleInterstitialFailedToLoad(m); });
    interstitial->OnAdOpening.attach(this, [this] { HandleInterstitialOpened(); });
    interstitial->OnAdClosed.attach(this, [this] { HandleInterstitialClosed(); });
    interstitial->OnAdLeavingApplication.attach(this, [this] { HandleInterstitialLeftApplication(); });
    interstitial->LoadAd(CreateAdRequest());
}

void GoogleAdsMob::setupRewardedVideo()
{
    // The video is shared, so handlers that other code attached under its own key exist beside
    // these.
    rewardBasedVideo = AdRewardedVideo::Instance();
    rewardBasedVideo->OnAdLoaded.attach(this, [this] { HandleRewardBasedVideoLoaded(); });
    rewardBasedVideo->OnAdFailedToLoad.attach(this, [this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); });
    rewardBasedVideo->OnAdOpening.attach(this, [this] { HandleRewardBasedVideoOpened(); });
    rewardBasedVideo->OnAdStarted.attach(this, [this] { HandleRewardBasedVideoStarted(); });
    rewardBasedVideo->OnAdRewarded.attach(this, [this](const AdReward& r) { HandleRewardBasedVideoRewarded(r); });
    rewardBasedVideo->OnAdClosed.attach(this, [this] { HandleRewardBasedVideoClosed(); });
    rewardBasedVideo->OnAdLeavingApplication.attach(this, [this] { HandleRewardBasedVideoLeftApplication(); });
    RequestRewardBasedVideo();
}

AdRequest GoogleAdsMob::CreateAdRequest() const
{
    return AdRequest{{GameSettings::testDeviceId, GameSettings::simulatorDeviceId}};
}

// The unit id goes with each load, not with the creation as for the other two ads.
// setupRewardedVideo must have set the pointer first.
void GoogleAdsMob::RequestRewardBasedVideo() { rewardBasedVideo->LoadAd(CreateAdRequest(), AdsGoogleConfig::adUnitIdRewar); }

bool GoogleAdsMob::ShowRewardedvideo()
{
    // The pointer is still null before Start; that case ends in the notice to the player, just
    // like a video that hasn't loaded.
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        rewardBasedVideo->Show();
        return true;
    }
    Log::line("[Checkpoint20190928]ShowRewardedvideo failed");
    // The hook is empty until someone installs it, and calling an empty std::function throws.
    if (toast()) toast()(noVideoToast);
    return false;
}

void GoogleAdsMob::ShowInterstitial()
{
    // Unlike ShowRewardedvideo, this skips silently: no log line and no notice to the player.
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

// --- banner ---

void GoogleAdsMob::HandleAdLoaded() { Log::line("[HandleAdLoaded]HandleAdLoaded event received"); }

void GoogleAdsMob::HandleAdFailedToLoad(const std::string& message)
{
    Log::line("[HandleAdFailedToLoad]HandleFailedToReceiveAd event received with message: " + message);
}

void GoogleAdsMob::HandleAdOpened() { Log::line("HandleAdOpened event received"); }

void GoogleAdsMob::HandleAdClosed()
{
    // Loads the next banner into the same object, so neither the handlers nor the position have to
    // be set again.
    bannerView->LoadAd(AdRequest{});
    Log::line("HandleAdClosed event received");
}

void GoogleAdsMob::HandleAdLeftApplication() { Log::line("HandleAdLeftApplication event received"); }

// --- interstitial ---

void GoogleAdsMob::HandleInterstitialLoaded() { Log::line("HandleInterstitialLoaded event received"); }

void GoogleAdsMob::HandleInterstitialFailedToLoad(const std::string& message)
{
    Log::line("HandleInterstitialFailedToLoad event received with message: " + message);
}

void GoogleAdsMob::HandleInterstitialOpened() { Log::line("HandleInterstitialOpened event received"); }

void GoogleAdsMob::HandleInterstitialClosed()
{
    // This reload is what keeps an interstitial ready: ShowInterstitial itself never asks for one.
    interstitial->LoadAd(CreateAdRequest());
    Log::line("HandleInterstitialClosed event received");
}

void GoogleAdsMob::HandleInterstitialLeftApplication() { Log::line("HandleInterstitialLeftApplication event received"); }

// --- rewarded video ---

void GoogleAdsMob::HandleRewardBasedVideoLoaded() { Log::line("[Checkpoint20190928]HandleRewardBasedVideoLoaded event received"); }

void GoogleAdsMob::HandleRewardBasedVideoFailedToLoad(const std::string& message)
{
    Log::line("[Checkpoint20190928]HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void GoogleAdsMob::HandleRewardBasedVideoOpened() { Log::line("[Checkpoint20190928]HandleRewardBasedVideoOpened event received"); }

void GoogleAdsMob::HandleRewardBasedVideoStarted() { Log::line("[Checkpoint20190928]HandleRewardBasedVideoStarted event received"); }

void GoogleAdsMob::HandleRewardBasedVideoRewarded(const AdReward& reward)
{
    // An amount of 10.0 with the type "coins" ends the line with "for 10 coins".
    Log::line("[Checkpoint20190928]HandleRewardBasedVideoRewarded event received for " + decimal(reward.Amount) + " " +
              reward.Type);
}

void GoogleAdsMob::HandleRewardBasedVideoClosed()
{
    Log::line("[Checkpoint20190928]HandleRewardBasedVideoClosed event received");
    // Requested on closing and not on the reward, so the next video is loaded whether or not this
    // one earned anything.
    RequestRewardBasedVideo();
}

void GoogleAdsMob::HandleRewardBasedVideoLeftApplication() { Log::line("HandleRewardBasedVideoLeftApplication event received"); }

// --- end ---

// The shared video outlives the wrapper: only this wrapper's handlers leave it.
void GoogleAdsMob::OnDestroy()
{
    // Detached before the ads are destroyed: a close event arriving during the teardown would
    // otherwise make HandleAdClosed or HandleInterstitialClosed start another load.
    detachAll();
    if (bannerView) bannerView->Destroy();
    if (interstitial) interstitial->Destroy();
}

// Covers a wrapper that goes away without OnDestroy, since the handlers' raw pointer would then
// dangle. After OnDestroy it merely repeats the detaching.
GoogleAdsMob::~GoogleAdsMob() { detachAll(); }

void GoogleAdsMob::detachAll()
{
    // The base pointers let one loop handle the five events attached to all three ads. An ad that
    // was never set up is null and skipped.
    for (HouseAd* ad : std::initializer_list<HouseAd*>{bannerView.get(), interstitial.get(), rewardBasedVideo.get()}) {
        if (ad == nullptr) continue;
        ad->OnAdLoaded.detach(this);
        ad->OnAdFailedToLoad.detach(this);
        ad->OnAdOpening.detach(this);
        ad->OnAdClosed.detach(this);
        ad->OnAdLeavingApplication.detach(this);
    }
    // Started and rewarded are attached to the video alone, so they are detached outside the loop.
    if (rewardBasedVideo) {
        rewardBasedVideo->OnAdStarted.detach(this);
        rewardBasedVideo->OnAdRewarded.detach(this);
    }
}

std::function<void(const std::string&)>& GoogleAdsMob::toast()
{
    // A local static is built on the first call, so the hook can be installed even from another
    // file's static initializer. The returned reference is what the installer assigns to.
    static std::function<void(const std::string&)> hook;
    return hook;
}

namespace {
const engine::ComponentRegistration<GoogleAdsMob> registration("GoogleAdsMob");
const bool instanceRegistered = [] {
    engine::StaticFields::Entry entry;
    entry.read = [] { return engine::detail::refName(GoogleAdsMob::myInstance.get()); };
    entry.write = [](const std::string&) { return std::string("is an object reference and cannot be set"); };
    // Clears only the reference; the component itself isn't destroyed by this.
    entry.reset = [] { GoogleAdsMob::myInstance = nullptr; };
    engine::StaticFields::add("GoogleAdsMob.myInstance", entry);
    return true;
}();
} // namespace
