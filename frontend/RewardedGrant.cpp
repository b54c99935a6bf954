#include "frontend/RewardedGrant.h"

#include "engine/core/Log.h"
#include "frontend/PopupsControl.h"
#include "services/AdRewardedVideo.h"
#include "services/GoogleAdsMob.h"

void askRewardedVideo(const void* screen, std::function<void()> onRewarded, std::function<void()> onClosed)
{
    GoogleAdsMob* ads = GoogleAdsMob::myInstance.get();
    std::shared_ptr<AdRewardedVideo> video = ads && ads->rewardBasedVideo ? ads->rewardBasedVideo : AdRewardedVideo::Instance();
    video->OnAdRewarded.attach(screen, [onRewarded](const AdReward&) { onRewarded(); });
    video->OnAdClosed.attach(screen, [onClosed] { onClosed(); });
    if (ads == nullptr) {
        engine::Log::line("rewarded video: this scene has no advertising");
        PopupsControl::Toast(GoogleAdsMob::noVideoToast);
        return;
    }
    ads->ShowRewardedvideo();
}

bool takeRewardedGrant(const void* screen, std::atomic<bool>& rewarded, std::atomic<bool>& closed)
{
    if (!closed.load()) return false;
    std::shared_ptr<AdRewardedVideo> video = AdRewardedVideo::Instance();
    const bool grant = rewarded.exchange(false);
    if (grant) video->OnAdRewarded.detach(screen);
    closed.store(false);
    video->OnAdClosed.detach(screen);
    return grant;
}

void dropRewardedHandlers(const void* screen)
{
    std::shared_ptr<AdRewardedVideo> video = AdRewardedVideo::Instance();
    video->OnAdRewarded.detach(screen);
    video->OnAdClosed.detach(screen);
}
