#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frontend/RewardedGrant.h"

#include <atomic>

namespace engine {
class Image;
}

// The gem shop popup, opened from the main menu and from the lose popup: a rewarded video
// gives three gems. It stays open after a video.
class ShopIapControl : public engine::Component {
public:
    static constexpr int videoGems = 3;

    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::Image> mask;
    std::atomic<bool> AdsRewardedReward = false;
    std::atomic<bool> AdsRewardedClosed = false;

    void Show();
    void CloseClick();
    void ViewVideoAdsClick();

    // The rewarded-video protocol, as on the main menu.
    void ShowRewardedVideo();
    void HandleRewardVideo();
    void HandleRewardClosed();
    void DoRewardVideo();

    void effectZoomOut(float _time);
    void effectZoomIn(float _time);

    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    RewardedGrant rewardedGrant_{this, AdsRewardedReward, AdsRewardedClosed};
};
