/*
 * Keeps one static banner and one static interstitial for the legacy screens. A request destroys
 * the ad it replaces, creates a new one from the legacy unit id in the settings, attaches the
 * handlers and then starts the load. Showing the interstitial is a separate step. Of the events,
 * only the banner's load leaves a trace, in isBannerLoaded.
 */
#include "services/GoogleAdmob.h"

#include "engine/core/StaticFields.h"
#include "services/AdBanner.h"
#include "services/AdInterstitial.h"
#include "services/GameSettings.h"

std::shared_ptr<AdBanner> GoogleAdmob::bannerView;
std::shared_ptr<AdInterstitial> GoogleAdmob::interstitial;
std::atomic<bool> GoogleAdmob::isBannerLoaded{false};

namespace {
// The handlers belong to the class, not to an object.
const void* const owner = &GoogleAdmob::bannerView;

// The failure event carries a message, so it reaches this through a lambda that drops the
// argument.
void ignore() {}
} // namespace

void GoogleAdmob::RequestBanner()
{
    // The replaced banner would otherwise stay on screen with nothing to hide it.
    if (bannerView) bannerView->Destroy();
    bannerView = AdBanner::create(GameSettings::legacyBannerUnitId, AdBanner::Size::Smart, AdBanner::Position::Top);
    // Attached before LoadAd, so the load's own events find the handler in place.
    bannerView->OnAdLoaded.attach(owner, [] { isBannerLoaded.store(true); });
    bannerView->OnAdFailedToLoad.attach(owner, [](const std::string&) { ignore(); });
    bannerView->OnAdOpening.attach(owner, ignore);
    bannerView->OnAdClosed.attach(owner, ignore);
    bannerView->LoadAd(createAdRequest());
}

void GoogleAdmob::RequestInterstitial()
{
    if (interstitial) interstitial->Destroy();
    interstitial = AdInterstitial::create(GameSettings::legacyInterstitialUnitId);
    interstitial->OnAdLoaded.attach(owner, ignore);
    interstitial->OnAdFailedToLoad.attach(owner, [](const std::string&) { ignore(); });
    interstitial->OnAdOpening.attach(owner, ignore);
    interstitial->OnAdClosed.attach(owner, ignore);
    interstitial->LoadAd(createAdRequest());
}

void GoogleAdmob::ShowInterstitial()
{
    // The pointer is null until the first RequestInterstitial. A call that comes too early does
    // nothing and isn't remembered for later.
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void GoogleAdmob::CallBigBanner() { ShowInterstitial(); }

// Read from the settings at each call, so a device id changed during the run applies from the next
// request.
AdRequest GoogleAdmob::createAdRequest() { return AdRequest{{GameSettings::legacyTestDeviceId}}; }

namespace {
// The value is unused: initializing it runs the lambda, which adds the entries at start-up.
const bool registered = [] {
    engine::StaticFields::Entry loaded;
    loaded.read = [] { return nlohmann::json(GoogleAdmob::isBannerLoaded.load()); };
    loaded.check = [](const std::string& text) {
        bool value = false;
        return engine::detail::parseField(text, value);
    };
    // Parses into a local first, so text that doesn't parse leaves the flag as it was and only
    // returns the error.
    loaded.write = [](const std::string& text) {
        bool value = false;
        std::string error = engine::detail::parseField(text, value);
        if (error.empty()) GoogleAdmob::isBannerLoaded.store(value);
        return error;
    };
    loaded.reset = [] { GoogleAdmob::isBannerLoaded.store(false); };
    engine::StaticFields::add("GoogleAdmob.isBannerLoaded", loaded);
    engine::StaticFields::Entry ads;
    // Reports presence, not contents: after RequestBanner alone it reads bannerView true and
    // interstitial false.
    ads.read = [] {
        return nlohmann::json{{"bannerView", GoogleAdmob::bannerView != nullptr},
                              {"interstitial", GoogleAdmob::interstitial != nullptr}};
    };
    ads.write = [](const std::string&) { return std::string("is an advertisement and cannot be set"); };
    ads.reset = [] {
        GoogleAdmob::bannerView.reset();
        GoogleAdmob::interstitial.reset();
    };
    engine::StaticFields::add("GoogleAdmob.ads", ads);
    return true;
}();
} // namespace
