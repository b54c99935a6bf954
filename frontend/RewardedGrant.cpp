/*
 * Carries one rewarded video from a screen's request to a yes or no in its frame update. ask
 * attaches the handlers and starts the showing, the handlers raise the flags, and take reads them.
 * drop returns everything to idle before a new request, after a failed show and once take has its
 * answer.
 */
#include "frontend/RewardedGrant.h"

#include "engine/core/Log.h"
#include "frontend/PopupsControl.h"
#include "services/AdRewardedVideo.h"
#include "services/GoogleAdsMob.h"

RewardedGrant::RewardedGrant(const void* screen, std::atomic<bool>& rewarded, std::atomic<bool>& closed)
    : screen_(screen), rewarded_(rewarded), closed_(closed)
{
}

RewardedGrant::~RewardedGrant() { drop(); }

void RewardedGrant::ask(std::function<void()> onRewarded, std::function<void()> onClosed)
{
    drop();
    GoogleAdsMob* ads = GoogleAdsMob::myInstance.get();
    if (ads == nullptr) {
        engine::Log::line("rewarded video: this scene has no advertising");
        PopupsControl::Toast(GoogleAdsMob::noVideoToast);
        return;
    }
    // Attached before the show, so that no event of this showing can slip past them.
    std::shared_ptr<AdRewardedVideo> video = AdRewardedVideo::Instance();
    video->OnAdRewarded.attach(screen_, [onRewarded](const AdReward&) { onRewarded(); });
    video->OnAdClosed.attach(screen_, [onClosed] { onClosed(); });
    askedOf_ = ads;
    asking_ = true;
    if (!ads->ShowRewardedvideo()) drop();
}

bool RewardedGrant::take()
{
    // True when the wrapper that was asked is gone or another has taken its place; otherwise a
    // request whose close never arrives would stay pending.
    const bool sceneLeft = asking_ && (!askedOf_ || askedOf_.get() != GoogleAdsMob::myInstance.get());
    if (!closed_.load() && !sceneLeft) return false;
    const bool grant = rewarded_.load() && closed_.load() && !sceneLeft;
    drop();
    return grant;
}

void RewardedGrant::drop()
{
    std::shared_ptr<AdRewardedVideo> video = AdRewardedVideo::Instance();
    // In the other order, an event between the two steps could raise a flag again and carry it
    // into the next request.
    video->OnAdRewarded.detach(screen_);
    video->OnAdClosed.detach(screen_);
    rewarded_.store(false);
    closed_.store(false);
    askedOf_ = nullptr;
    asking_ = false;
}
