/*
 * Hosts the shared popups and gives static access to the cover and the toast. The static calls
 * look up the instance and do without it when there is none, so callers need no check of their
 * own. Toasts come from Update, which polls ProgressNotice, and through the hook set in
 * GoogleAdsMob during static initialisation.
 */
#include "frontend/PopupsControl.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "frontend/AchievementControl.h"
#include "frontend/HandBookControl.h"
#include "frontend/PopupContenControl.h"
#include "frontend/PopupToastControl.h"
#include "frontend/SettingControl.h"
#include "frontend/ShopIapControl.h"
#include "profile/ProgressNotice.h"
#include "services/GoogleAdsMob.h"

void PopupsControl::declareFields(engine::Fields& fields)
{
    fields("_canvas", _canvas)("Mask", Mask)("maskVideoAds", maskVideoAds)("_PopupContenControl", _PopupContenControl)(
        "_PopupToastControl", _PopupToastControl)("_ShopIapControl", _ShopIapControl)("_SettingControl", _SettingControl)(
        "_handBookControl", _handBookControl)("_achievementControl", _achievementControl);
}

void PopupsControl::Awake()
{
    SingletonClass<PopupsControl>::Awake();
    // The base Awake may have destroyed this object as a second copy, which must not go on to be
    // kept across scenes.
    if (gameObject().destroyed()) return;
    gameObject().world().dontDestroyOnLoad(&gameObject());
    if (!_canvas) _canvas = gameObject().getComponent<engine::Canvas>();
    GetCameraCanvas();
}

void PopupsControl::Update()
{
    // One notice at most is shown in a frame, and damage comes first; due is not asked in that
    // frame.
    if (ProgressNotice::damagedDue()) Toast(ProgressNotice::damagedText);
    else if (ProgressNotice::due()) Toast(ProgressNotice::text);
}

void PopupsControl::GetCameraCanvas()
{
    if (!_canvas || _canvas->worldCamera) return;
    if (engine::Camera* camera = engine::Camera::main(gameObject().world())) _canvas->worldCamera = &camera->gameObject();
}

void PopupsControl::ShowMaskVideoAds()
{
    if (maskVideoAds) maskVideoAds->setActive(true);
}

void PopupsControl::HideMaskVideoAds()
{
    if (maskVideoAds) maskVideoAds->setActive(false);
}

void PopupsControl::SetSharedMask(bool shown)
{
    PopupsControl* host = Instance();
    if (host != nullptr && host->Mask) host->Mask->setActive(shown);
}

void PopupsControl::Toast(const std::string& conten)
{
    engine::Log::line("toast: " + conten);
    PopupsControl* host = Instance();
    if (host == nullptr || !host->_PopupToastControl) return;
    PopupToastControl& toast = *host->_PopupToastControl;
    toast.Show(conten);
    // Hide starts after Show, because Show stops the toast's coroutines and would end it at once.
    // It runs on the toast itself, within reach of the next Show: a second toast at 2 s closes at
    // 4.5 s, not at 2.5 s.
    toast.StartCoroutine(toast.Hide());
}

bool PopupsControl::ToastShown()
{
    PopupsControl* host = Instance();
    return host != nullptr && host->_PopupToastControl && host->_PopupToastControl->gameObject().activeInHierarchy();
}

namespace {
const engine::ComponentRegistration<PopupsControl> registration("PopupsControl");
// The flag exists only to make the lambda run during static initialisation.
const bool instanceRegistered = [] {
    GoogleAdsMob::toast() = PopupsControl::Toast;
    engine::StaticFields::add("PopupsControl._instance", PopupsControl::instanceEntry());
    engine::StaticFields::addInstance("PopupsControl",
                                      [] { return static_cast<engine::Component*>(PopupsControl::Instance()); });
    return true;
}();
} // namespace
