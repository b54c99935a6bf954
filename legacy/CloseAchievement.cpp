#include "legacy/CloseAchievement.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "legacy/MenuController.h"
#include "legacy/TimeScript.h"

void CloseAchievement::Update()
{
    if (!engine::Input::backPressed()) return;
    MenuController::isArchievement = false;
    closePopup();
}

void CloseAchievement::OnMouseUpAsButton()
{
    TimeScript::newAchie = false;
    MenuController::isArchievement = false;
    closePopup();
}

namespace {
const engine::ComponentRegistration<CloseAchievement> registration("CloseAchievement");
} // namespace
