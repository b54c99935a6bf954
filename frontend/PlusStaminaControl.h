#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frontend/RewardedGrant.h"

#include <atomic>

namespace engine {
class Image;
}

// The stamina top-up popup: gems buy stamina one for one, up to ten at a time and beyond the
// limit; a rewarded video gives two points. It stays open after either.
class PlusStaminaControl : public engine::Component {
public:
    static constexpr int mostBoughtAtOnce = 10;
    static constexpr int videoStamina = 2;

    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::Image> mask;
    std::atomic<bool> AdsRewardedReward = false;
    std::atomic<bool> AdsRewardedClosed = false;

    void Show();
    void CloseClick();
    void BuyStaminaClick();
    void ViewVideoAdsClick();

    // The rewarded-video protocol, as on the main menu.
    void ShowRewardedVideo();
    void HandleRewardVideo();
    void HandleRewardClosed();
    void DoRewardVideo();

    void effectZoomOut(float _time);
    void effectZoomIn(float _time);

    void Awake() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    RewardedGrant rewardedGrant_{this, AdsRewardedReward, AdsRewardedClosed};
};
