#include "legacy/CloseAchievement.h"

#include "engine/core/ComponentRegistry.h"
#include "legacy/MenuController.h"
#include "legacy/TimeScript.h"

void CloseAchievement::Update()
{
    if (!takeBack()) return;
    // Opened from the level's new-achievement popup, the list still holds that popup's flag:
    // left set, the end panel would never come back.
    TimeScript::newAchie = false;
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
