#pragma once

#include "services/HouseAd.h"

#include <memory>

// A full-screen advertisement with a close button.
class AdInterstitial : public HouseAd {
public:
    static std::shared_ptr<AdInterstitial> create(const std::string& unitId);

    // Nothing when it isn't loaded.
    void Show() { openFullScreen(); }
    // The player taps the picture: the advertiser would open; the ad stays until closed.
    void click();

private:
    explicit AdInterstitial(const std::string& unitId) : HouseAd(AdKind::Interstitial, unitId) {}
};
