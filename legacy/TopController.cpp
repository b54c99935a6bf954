/*
 * Pressing this tab turns it on and the achievements and gift tabs off, reaching them through
 * their static instances and skipping one that is null.
 */
#include "legacy/TopController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/StaticFields.h"
#include "legacy/DailyGiftController.h"
#include "legacy/achievementsController.h"

TopController* TopController::Instance = nullptr;

void TopController::Awake()
{
    findPage("ScrollViewTop");
    Instance = this;
}

void TopController::OnMouseDown()
{
    setActive(true);
    if (achievementsController::Instance != nullptr) achievementsController::Instance->setActive(false);
    if (DailyGiftController::Instance != nullptr) DailyGiftController::Instance->setActive(false);
    raise();
    setOrder("giftMain", 8);
    setOrder("gift", 11);
    setOrder("achi", 11);
}

void TopController::OnDestroy()
{
    // A newer board's tab may have taken Instance over in its Awake, so only the tab still held
    // there clears it.
    if (Instance == this) Instance = nullptr;
}

namespace {
const engine::ComponentRegistration<TopController> registration("TopController");
const engine::StaticFieldRegistration statics{{"TopController.Instance", &TopController::Instance}};
} // namespace
