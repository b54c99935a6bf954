/*
 * Creates tracked interstitials and reports a tap while one is showing; the tap leaves the state
 * alone, so closing remains a separate step.
 */
#include "services/AdInterstitial.h"

#include "services/AdService.h"

std::shared_ptr<AdInterstitial> AdInterstitial::create(const std::string& unitId)
{
    std::shared_ptr<AdInterstitial> ad(new AdInterstitial(unitId));
    AdService::track(ad);
    return ad;
}

void AdInterstitial::click()
{
    if (state() != State::Showing) return;
    std::weak_ptr<HouseAd> self = weak_from_this();
    AdService::deliver([self] {
        if (std::shared_ptr<HouseAd> ad = self.lock()) ad->OnAdLeavingApplication.raise();
    });
}
