#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frontend/RewardedGrant.h"

#include <atomic>
#include <cstdint>

namespace engine {
class Image;
class Text;
} // namespace engine

// The popup of a lost level: continue with 15 more seconds (for gems, or once for a video as
// the first continue; at most two per level), replay for gems, give up back to the last
// checkpoint, or go to the main menu.
class PopupLoseControl : public engine::Component {
public:
    static constexpr int continueSeconds = 15;
    static constexpr int maxContinues = 2;
    static constexpr std::int64_t replayGems = 3;
    static constexpr int checkpointEvery = 5;

    engine::Ref<engine::Text> txtDiamond;
    engine::Ref<engine::Text> txtDiamondSaveMe;
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::GameObject> btSaveMeDiamond;
    engine::Ref<engine::GameObject> btSaveMeVideoAds;
    engine::Ref<engine::GameObject> obj;
    // Continues already used in this level, kept in "SaveMe" while the popup is closed.
    int count_save_me = 0;

    void Show();

    void btSaveMeGem();
    void btWatchVideoAds();
    void btRetry();
    void btGiveUp();
    void btNextLevel();
    void btPlusDiamond();

    // 5 gems for the first continue, 10 for the second.
    static int continuePrice(int continuesUsed);
    // The last level of the checkpoint before level L: losing 1 to 5 gives 0, 6 to 10 gives 5.
    static int checkpointOf(int level);

    // The rewarded-video protocol: the advertising service calls the two handlers, from any
    // thread; the grant waits for the next frame.
    void ShowRewardedVideoTime();
    void HandleRewardedTime();
    void HandleRewardedTimeClosed();
    void DoRewaredTime();

    void effectZoomOut(float _time);
    void effectZoomIn(float _time);

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    // Counts the continue, adds the time and closes the popup.
    void continueLevel();
    bool continueLeft() const;
    // Opens the gem popup over this one, when the popup host has it.
    static void openGemPopup();
    // Restarts the level: through the main menu, or straight through the target screen for level 1.
    void leaveToReplay();

    std::atomic<bool> AdsRewardedReward = false;
    std::atomic<bool> AdsRewardedClosed = false;
    RewardedGrant rewardedGrant_{this, AdsRewardedReward, AdsRewardedClosed};
};
