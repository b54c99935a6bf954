/*
 * Keeps one lazily made video for all callers and adds the start and reward events to the common
 * load and show cycle, delivering both through the service.
 */
#include "services/AdRewardedVideo.h"

#include "services/AdService.h"

namespace {
std::shared_ptr<AdRewardedVideo>& shared()
{
    static std::shared_ptr<AdRewardedVideo> video;
    return video;
}
} // namespace

std::shared_ptr<AdRewardedVideo> AdRewardedVideo::Instance()
{
    std::shared_ptr<AdRewardedVideo>& video = shared();
    if (!video) {
        video.reset(new AdRewardedVideo());
        AdService::track(video);
    }
    return video;
}

// Drops only this reference; anyone still holding the old video keeps it, while the next Instance
// call makes a new one.
void AdRewardedVideo::reset() { shared().reset(); }

void AdRewardedVideo::LoadAd(const AdRequest& request, const std::string& unitId)
{
    // The unit changes only while idle, so a load under way or already finished keeps the unit it
    // was asked for.
    if (state() == State::Idle) setUnitId(unitId);
    HouseAd::LoadAd(request);
}

void AdRewardedVideo::Show()
{
    if (state() != State::Loaded) return;
    // Cleared before opening, so an earlier reward doesn't block this showing's.
    rewarded_.store(false);
    if (!openFullScreen()) return;
    std::weak_ptr<HouseAd> self = weak_from_this();
    AdService::deliver([self] {
        std::shared_ptr<HouseAd> ad = self.lock();
        if (ad) static_cast<AdRewardedVideo&>(*ad).OnAdStarted.raise();
    });
}

void AdRewardedVideo::earnReward()
{
    // The state is tested first, so a call outside a showing leaves the flag alone; the exchange
    // then lets just one caller through.
    if (state() != State::Showing || rewarded_.exchange(true)) return;
    std::weak_ptr<HouseAd> self = weak_from_this();
    AdService::deliver([self] {
        std::shared_ptr<HouseAd> ad = self.lock();
        if (ad) static_cast<AdRewardedVideo&>(*ad).OnAdRewarded.raise(AdReward{rewardAmount, rewardType});
    });
}
