/*
 * Tops up stamina from gems or from a rewarded video and shows the new totals on the main menu. A
 * purchase takes effect within the click. A video takes longer: ShowRewardedVideo hands over two
 * callbacks that only raise flags, and Update grants the points once rewardedGrant_ says they are
 * due. Opening and closing run through the two zoom methods, with the shared mask switched just
 * before.
 */
#include "frontend/PlusStaminaControl.h"

#include "audio/AudioManager.h"
#include "config/GameConfig.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tween.h"
#include "frontend/MainMenuControl.h"
#include "frontend/MainMenuView.h"
#include "frontend/PopupZoom.h"
#include "frontend/PopupsControl.h"
#include "frontend/RewardedGrant.h"
#include "profile/Player.h"

#include <algorithm>

void PlusStaminaControl::declareFields(engine::Fields& fields)
{
    fields("obj", obj)("mask", mask)("AdsRewardedReward", AdsRewardedReward)("AdsRewardedClosed", AdsRewardedClosed);
}

// The first opening grows from nothing.
void PlusStaminaControl::Awake()
{
    if (obj) obj->transform().setLocalScale(glm::vec3(0.0f));
}

void PlusStaminaControl::Show()
{
    gameObject().setActive(true);
    PopupsControl::SetSharedMask(true);
    effectZoomOut(GameConfig::TimeShowOrHidePopup);
}

void PlusStaminaControl::CloseClick()
{
    AudioManager::PlayClick();
    PopupsControl::SetSharedMask(false);
    effectZoomIn(GameConfig::TimeShowOrHidePopup);
}

void PlusStaminaControl::BuyStaminaClick()
{
    AudioManager::PlayClick();
    // The limits apply before the cast, so a very large balance cannot overflow the int. 37 gems
    // buy 10 points, 4 buy 4, and 0 or a negative balance buys none.
    const int bought = static_cast<int>(std::clamp<std::int64_t>(Player::Diamond, 0, mostBoughtAtOnce));
    Player::Diamond -= bought;
    Player::Stamina(Player::Stamina() + bought);
    Player::SetDiamond();
    Player::SetStamina();
    // The menu labels do not follow Player by themselves, so they are refreshed here if the menu
    // view exists.
    if (MainMenuView* view = MainMenuControl::View()) {
        view->SetTxtDiamond(Player::Diamond);
        view->SetTxtStamina(Player::Stamina());
    }
}

void PlusStaminaControl::ViewVideoAdsClick()
{
    AudioManager::PlayClick();
    ShowRewardedVideo();
}

void PlusStaminaControl::ShowRewardedVideo()
{
    rewardedGrant_.ask([this] { HandleRewardVideo(); }, [this] { HandleRewardClosed(); });
}

void PlusStaminaControl::HandleRewardVideo()
{
    engine::Log::line("[Checkpoint20190928]HandleRewardVideo Called!!!");
    // Only marks the reward as earned; the stamina itself is added later, in DoRewardVideo.
    AdsRewardedReward = true;
}

void PlusStaminaControl::HandleRewardClosed()
{
    engine::Log::line("[Checkpoint20190928]HandleRewardClosed event received");
    AdsRewardedClosed = true;
}

void PlusStaminaControl::Update()
{
    if (rewardedGrant_.take()) DoRewardVideo();
}

void PlusStaminaControl::DoRewardVideo()
{
    engine::Log::line("[Checkpoint20190928]DoRewardVideo Called!!!");
    Player::Stamina(Player::Stamina() + videoStamina);
    Player::SetStamina();
    if (MainMenuView* view = MainMenuControl::View()) view->SetTxtStamina(Player::Stamina());
}

void PlusStaminaControl::effectZoomOut(float _time)
{
    if (mask) {
        // The last close switched the mask's object off, so it has to be on again before it fades
        // in.
        mask->gameObject().setActive(true);
        PopupZoom::fadeMaskIn(*mask, PopupZoom::black, _time);
    }
    if (!obj) return;
    obj->transform().setLocalScale(glm::vec3(0.0f));
    PopupZoom::grow(*obj, _time);
}

void PlusStaminaControl::effectZoomIn(float _time)
{
    if (mask) PopupZoom::fadeMaskOut(*mask, PopupZoom::black, _time);
    // The closure holds its own reference, so it hides the mask that was faded out even if the
    // member changes before the shrink ends.
    engine::Ref<engine::Image> layer = mask;
    auto hide = [this, layer] {
        gameObject().setActive(false);
        if (layer) layer->gameObject().setActive(false);
    };
    // With no body there is no shrink to wait for, so the popup is hidden at once.
    if (!obj) {
        hide();
        return;
    }
    // Hiding waits for the end of the shrink; done earlier, it would cut the animation off.
    PopupZoom::shrink(*obj, _time).setOnComplete(hide);
}

namespace {
const engine::ComponentRegistration<PlusStaminaControl> registration(
    "PlusStaminaControl", {{"CloseClick", &PlusStaminaControl::CloseClick},
                           {"BuyStaminaClick", &PlusStaminaControl::BuyStaminaClick},
                           {"ViewVideoAdsClick", &PlusStaminaControl::ViewVideoAdsClick}});
} // namespace
