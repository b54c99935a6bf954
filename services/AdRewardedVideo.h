#pragma once

#include "services/HouseAd.h"

#include <atomic>
#include <memory>
#include <string>

struct AdReward {
    double Amount = 0.0;
    std::string Type;
};

// The one rewarded video of the application, shared by everyone who shows it: a short
// full-screen clip with a countdown. It earns its reward when the countdown ends; a close
// before that earns nothing.
class AdRewardedVideo : public HouseAd {
public:
    static constexpr double rewardAmount = 1.0;
    static constexpr const char* rewardType = "reward";

    AdEvent<> OnAdStarted;
    AdEvent<AdReward> OnAdRewarded;

    static std::shared_ptr<AdRewardedVideo> Instance();

    void LoadAd(const AdRequest& request, const std::string& unitId);
    // Nothing when it isn't loaded.
    void Show();
    // Once per showing, while it shows.
    void earnReward();
    bool rewardEarned() const { return rewarded_.load(); }

    // The shared video starts afresh (tests, the runner's reset).
    static void reset();

private:
    AdRewardedVideo() : HouseAd(AdKind::RewardedVideo, "") {}

    std::atomic<bool> rewarded_{false};
};
