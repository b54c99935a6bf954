#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frontend/RewardedGrant.h"

#include <atomic>
#include <cstdint>

namespace engine {
class Image;
class Text;
} // namespace engine

// The popup of a won level: the money, a random bonus for watching a video (once per win),
// a replay of the level and the way on to the next one through the main menu.
class PopupWinControl : public engine::Component {
public:
    static constexpr int minBonus = 50;
    static constexpr int maxBonus = 99;
    static constexpr std::int64_t replayGems = 3;

    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::Text> text_total_score;
    // Its parent is the bonus row.
    engine::Ref<engine::Text> text_ScoreNew;
    engine::Ref<engine::Text> text_bonus_video;
    engine::Ref<engine::GameObject> btWatchVideoScore;
    std::int64_t score_bonus = 0;

    // The two values are the money at the level's start and now; the popup reads the profile.
    void Show(std::int64_t score_old, std::int64_t score_curent);

    void btWatchVideoAds();
    void btRetry();
    void btNextLevel();

    // A fresh generator each call, seeded from the clock: 50 to 99.
    static int GenRandomBonus();

    // The rewarded-video protocol: the advertising service calls the two handlers, from any
    // thread; the grant waits for the next frame.
    void ShowRewardedVideoScore();
    void HandleRewardedBonus();
    void HandleRewardBonusClosed();
    void DoRewardBonus();

    engine::Routine EffectScore(float time_loading, std::int64_t ScoreOld, std::int64_t ScoreNew);

    void effectZoomOut(float _time);
    // Kept with its opening pair; the popup stays open until a scene is loaded.
    void effectZoomIn(float _time);

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    void showBonusRow(bool shown);

    std::atomic<bool> AdsRewardedReward = false;
    std::atomic<bool> AdsRewardedClosed = false;
    RewardedGrant rewardedGrant_{this, AdsRewardedReward, AdsRewardedClosed};
};
