#pragma once

#include "engine/core/Ref.h"
#include "frame/SingletonClass.h"
#include "frontend/RewardedGrant.h"

#include <atomic>

class MainMenuView;
class PlusStaminaControl;
class PopupsControl;
class ShopItemControl;

// The main menu between levels: reloads money and levels from the store on every entry,
// shows gems, stamina and money, and starts the next level for one stamina point.
class MainMenuControl : public SingletonClass<MainMenuControl> {
public:
    static constexpr const char* sceneName = "NewMainMenu";

    // Levels that open with a chapter picture.
    static bool IsChapterLevel(int level) { return level == 3 || level == 30 || level == 60; }

    // Whether a play button may lead into the level: one whose layout can't be read would be an
    // empty minute, so the player is told (the log says why) and the button spends nothing.
    static bool CanStartLevel(int level);

    // The menu's labels while the menu is on screen, else empty.
    static MainMenuView* View();

    engine::Ref<MainMenuView> mainMenuView;
    engine::Ref<ShopItemControl> shopItemControl;
    bool LoadHandBook = false;
    std::atomic<bool> AdsRewardedReward = false;
    std::atomic<bool> AdsRewardedClosed = false;

    void LoadInfoPlayer();
    void PlayGameClick();
    void ViewVideoAdsClick();
    // Both open the gem shop.
    void PlusDiamondClick();
    void ShopClick();
    void PlusStaminaClick();
    void SettingClick();
    void AchievementClick();
    // Builds the handbook's list at the first opening of each visit.
    void HandBookClick();

    // The rewarded-video protocol: the advertising service calls the two handlers, from its
    // own thread; the grant waits for the frame after the video closes.
    void ShowRewardedVideo();
    void HandleRewardVideo();
    void HandleRewardClosed();
    void DoRewardVideo();

    void Start() override;
    void Update() override;
    // The back key: asks whether to quit.
    void askQuit();
    void declareFields(engine::Fields& fields) override;

private:
    bool askingQuit_ = false;
    static void loadProgress();
    // The money and dynamite a give-up falls back to, kept every fifth level.
    static void storeCheckpoint(int level);
    PlusStaminaControl* staminaPopup() const;
    // False when none of the menu's popups is open.
    bool closeTopPopup(PopupsControl& popups);
    RewardedGrant rewardedGrant_{this, AdsRewardedReward, AdsRewardedClosed};
};
