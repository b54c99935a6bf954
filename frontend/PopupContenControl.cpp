/*
 * Shows a message with either one button or two and runs the caller's action on OK or Yes. The two
 * Show methods fill in the texts, keep the action in the slot for their kind and empty the other,
 * then share open. The three button handlers share close in the same way, which clicks, runs the
 * action if there is one, and then lifts the shared mask and shrinks the popup.
 */
#include "frontend/PopupContenControl.h"

#include "audio/AudioManager.h"
#include "config/GameConfig.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/PopupZoom.h"
#include "frontend/PopupsControl.h"

void PopupContenControl::declareFields(engine::Fields& fields)
{
    fields("txtConten", txtConten)("txtTitle", txtTitle)("btOk", btOk)("btNo", btNo)("btYes", btYes)("obj", obj)("mask",
                                                                                                            mask);
}

void PopupContenControl::SetConten(const std::string& conten, const std::string& title)
{
    if (txtConten) txtConten->setText(conten);
    if (txtTitle) txtTitle->setText(title);
}

void PopupContenControl::ShowPopupOk(const std::string& conten, const std::string& title, std::function<void()> action)
{
    SetConten(conten, title);
    // Drops the action of an earlier Yes/No message, so it cannot run for this one.
    call_back_bt_yes = nullptr;
    call_back_bt_ok = std::move(action);
    open(false);
}

void PopupContenControl::ShowPopupYesNo(const std::string& conten, const std::string& title, std::function<void()> action)
{
    SetConten(conten, title);
    call_back_bt_yes = std::move(action);
    call_back_bt_ok = nullptr;
    open(true);
}

void PopupContenControl::open(bool yesNo)
{
    PopupsControl::SetSharedMask(true);
    gameObject().setActive(true);
    // Yes and No appear together and OK only without them. All three are set each time because the
    // same popup serves both kinds.
    if (btNo) btNo->setActive(yesNo);
    if (btYes) btYes->setActive(yesNo);
    if (btOk) btOk->setActive(!yesNo);
    effectZoomOut(GameConfig::TimeShowOrHidePopup);
}

void PopupContenControl::btOkClick() { close(call_back_bt_ok); }
void PopupContenControl::btYesClick() { close(call_back_bt_yes); }
// A null action becomes an empty function, which close skips: No only closes the popup.
void PopupContenControl::btNoClick() { close(nullptr); }

// An empty action is allowed, also from a caller of ShowPopupOk or ShowPopupYesNo; the popup then
// just closes.
void PopupContenControl::close(const std::function<void()>& action)
{
    AudioManager::PlayClick();
    // A copy: the action may open this popup again with a new one.
    if (std::function<void()> run = action) run();
    PopupsControl::SetSharedMask(false);
    effectZoomIn(GameConfig::TimeShowOrHidePopup);
}

void PopupContenControl::effectZoomOut(float _time)
{
    if (mask) mask->gameObject().setActive(true);
    // Each message grows from nothing, whatever scale the last one left behind.
    if (obj) obj->transform().setLocalScale(glm::vec3(0.0f));
    PopupZoom::open(mask.get(), obj.get(), PopupZoom::black, _time);
}

void PopupContenControl::effectZoomIn(float _time)
{
    PopupZoom::close(gameObject(), mask.get(), obj.get(), PopupZoom::black, _time, true);
}

namespace {
const engine::ComponentRegistration<PopupContenControl> registration(
    "PopupContenControl", {{"btOkClick", &PopupContenControl::btOkClick},
                           {"btYesClick", &PopupContenControl::btYesClick},
                           {"btNoClick", &PopupContenControl::btNoClick}});
} // namespace

