#pragma once

#include "services/AdRequest.h"

#include <atomic>
#include <memory>

class AdBanner;
class AdInterstitial;

// The older advertising of the legacy screens, all static: a full-width banner at the top of
// the screen, and an interstitial that is kept loaded.
class GoogleAdmob {
public:
    static std::shared_ptr<AdBanner> bannerView;
    static std::shared_ptr<AdInterstitial> interstitial;
    // Set from the service's thread when the banner has loaded.
    static std::atomic<bool> isBannerLoaded;

    // Each call replaces the banner or interstitial of an earlier call.
    static void RequestBanner();
    static void RequestInterstitial();
    // Only when loaded.
    static void ShowInterstitial();
    static void CallBigBanner();
    static AdRequest createAdRequest();
};
