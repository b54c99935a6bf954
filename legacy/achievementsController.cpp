/*
 * Keeps one of the board's three tabs on: a press turns this tab on and the top and gift tabs off,
 * then changes the drawing order.
 */
#include "legacy/achievementsController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/StaticFields.h"
#include "legacy/DailyGiftController.h"
#include "legacy/TopController.h"

achievementsController* achievementsController::Instance = nullptr;

void achievementsController::Awake()
{
    findPage("ScrollViewAchievements");
    Instance = this;
}

void achievementsController::Start()
{
    // Waits for Start because TopController fills its Instance in Awake; looking earlier could
    // find null and leave that tab on.
    if (TopController::Instance != nullptr) TopController::Instance->setActive(false);
    if (DailyGiftController::Instance != nullptr) DailyGiftController::Instance->setActive(false);
}

void achievementsController::OnMouseDown()
{
    setActive(true);
    if (TopController::Instance != nullptr) TopController::Instance->setActive(false);
    if (DailyGiftController::Instance != nullptr) DailyGiftController::Instance->setActive(false);
    raise();
    setOrder("giftMain", 8);
    setOrder("gift", 11);
    setOrder("top", 12);
}

void achievementsController::OnDestroy()
{
    // A newer board may already have put its own tab here, and that pointer must outlive this one.
    if (Instance == this) Instance = nullptr;
}

namespace {
const engine::ComponentRegistration<achievementsController> registration("achievementsController");
const engine::StaticFieldRegistration statics{{"achievementsController.Instance", &achievementsController::Instance}};
} // namespace
