/*
 * Creates banners already tracked by the service and plays a tap as two deliveries, opening and
 * then closing. Both hold the banner weakly, so one released in between gets no further events.
 */
#include "services/AdBanner.h"

#include "services/AdService.h"

std::shared_ptr<AdBanner> AdBanner::create(const std::string& unitId, Size size, Position position)
{
    std::shared_ptr<AdBanner> banner(new AdBanner(unitId, size, position));
    // A raw pointer, because a shared one inside the banner's own handler list would keep the
    // banner alive for good.
    banner->OnAdLoaded.attach(banner.get(), [raw = banner.get()] { raw->filled_.store(true); });
    AdService::track(banner);
    AdService::ensureOverlay();
    return banner;
}

AdBanner::AdBanner(const std::string& unitId, Size size, Position position)
    : HouseAd(AdKind::Banner, unitId), size_(size), position_(position)
{
}

bool AdBanner::visible() const { return filled_.load() && !hidden_.load() && state() != State::Destroyed; }

void AdBanner::click()
{
    if (!visible() || !beginShowing()) return;
    std::weak_ptr<HouseAd> self = weak_from_this();
    AdService::deliver([self] {
        std::shared_ptr<HouseAd> ad = self.lock();
        if (!ad) return;
        ad->OnAdOpening.raise();
        ad->OnAdLeavingApplication.raise();
    });
    AdService::deliver([self] {
        std::shared_ptr<AdBanner> banner = std::static_pointer_cast<AdBanner>(self.lock());
        // endShowing decides whether the close is still due, so a showing that has already ended
        // raises nothing here.
        if (banner && banner->endShowing()) banner->OnAdClosed.raise();
    });
}
