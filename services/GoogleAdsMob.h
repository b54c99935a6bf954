#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/AdRequest.h"
#include "services/AdRewardedVideo.h"

#include <functional>
#include <memory>
#include <string>

class AdBanner;
class AdInterstitial;

// The advertising of the current front end: a banner at the bottom, an interstitial between
// levels and the shared rewarded video, set up when its scene starts and kept loaded. It never
// grants a reward: a screen that offers a video attaches its own handlers to rewardBasedVideo.
class GoogleAdsMob : public engine::Component {
public:
    static constexpr const char* noVideoToast = "No video available now. Try again later.";
    // Shows a short notice to the player; the popup host installs it, so the services need
    // none of the front end's headers.
    static std::function<void(const std::string&)>& toast();

    // The wrapper most recently created; reads empty once it is destroyed.
    static engine::Ref<GoogleAdsMob> myInstance;

    std::shared_ptr<AdInterstitial> interstitial;
    std::shared_ptr<AdRewardedVideo> rewardBasedVideo;

    void SetupBanner();
    void showBannerAds();
    void SetupInterstitial();
    void setupRewardedVideo();
    AdRequest CreateAdRequest() const;
    void RequestRewardBasedVideo();

    // Only when loaded; otherwise the player is told there is no video. True when it shows.
    bool ShowRewardedvideo();
    // Only when loaded.
    void ShowInterstitial();

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ~GoogleAdsMob() override;

private:
    // The events come from the service's thread; after this none of them reaches this wrapper.
    void detachAll();

    std::shared_ptr<AdBanner> bannerView;
};
