/*
 * Runs the gem popup: opening and closing by zoom, and turning a watched rewarded video into gems.
 * The two ad callbacks only log and raise an atomic flag. The payment itself is made from
 * Update(), which asks the grant object every frame whether one is due, so gems and menu text
 * change only within the frame loop.
 */
#include "frontend/ShopIapControl.h"

#include "audio/AudioManager.h"
#include "config/GameConfig.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "frontend/MainMenuControl.h"
#include "frontend/MainMenuView.h"
#include "frontend/PopupZoom.h"
#include "frontend/PopupsControl.h"
#include "frontend/RewardedGrant.h"
#include "profile/Player.h"

void ShopIapControl::declareFields(engine::Fields& fields)
{
    fields("obj", obj)("mask", mask)("AdsRewardedReward", AdsRewardedReward)("AdsRewardedClosed", AdsRewardedClosed);
}

// The host's shared cover is left alone: the lose popup under this one keeps it on.
void ShopIapControl::Show()
{
    gameObject().setActive(true);
    effectZoomOut(GameConfig::TimeShowOrHidePopup);
}

void ShopIapControl::CloseClick()
{
    AudioManager::PlayClick();
    effectZoomIn(GameConfig::TimeShowOrHidePopup);
}

void ShopIapControl::ViewVideoAdsClick()
{
    AudioManager::PlayClick();
    ShowRewardedVideo();
}

void ShopIapControl::ShowRewardedVideo()
{
    // Both callbacks hold a plain pointer to this component, and neither pays anything; a reward
    // waits until Update() takes it.
    rewardedGrant_.ask([this] { HandleRewardVideo(); }, [this] { HandleRewardClosed(); });
}

void ShopIapControl::HandleRewardVideo()
{
    engine::Log::line("[Checkpoint20190928]HandleRewardVideo Called!!!");
    AdsRewardedReward = true;
}

void ShopIapControl::HandleRewardClosed()
{
    engine::Log::line("[Checkpoint20190928]HandleRewardClosed event received");
    AdsRewardedClosed = true;
}

void ShopIapControl::Update()
{
    if (rewardedGrant_.take()) DoRewardVideo();
}

void ShopIapControl::DoRewardVideo()
{
    engine::Log::line("[Checkpoint20190928]DoRewardVideo Called!!!");
    // The sum comes first because the label is handed the new total: with 7 gems before, the menu
    // is told 10.
    Player::Diamond += videoGems;
    Player::SetDiamond();
    if (MainMenuView* view = MainMenuControl::View()) view->SetTxtDiamond(Player::Diamond);
}

void ShopIapControl::effectZoomOut(float _time)
{
    // Mask and panel are independent: without a mask the panel still grows, and without a panel
    // only the fade plays.
    if (mask) {
        mask->gameObject().setActive(true);
        PopupZoom::fadeMaskIn(*mask, PopupZoom::black, _time);
    }
    if (!obj) return;
    // Each opening starts from nothing, whatever scale the last closing left.
    obj->transform().setLocalScale(glm::vec3(0.0f));
    PopupZoom::grow(*obj, _time);
}

void ShopIapControl::effectZoomIn(float _time)
{
    PopupZoom::close(gameObject(), mask.get(), obj.get(), PopupZoom::black, _time, true);
}

namespace {
const engine::ComponentRegistration<ShopIapControl> registration(
    "ShopIapControl", {{"CloseClick", &ShopIapControl::CloseClick}, {"ViewVideoAdsClick", &ShopIapControl::ViewVideoAdsClick}});
} // namespace
