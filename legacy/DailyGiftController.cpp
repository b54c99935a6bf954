/*
 * Selects this tab on a press and deselects the other two through their Instance pointers,
 * skipping a tab that is absent. It never calls findPage, so setActive changes its picture only.
 */
#include "legacy/DailyGiftController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/StaticFields.h"
#include "legacy/TopController.h"
#include "legacy/achievementsController.h"

DailyGiftController* DailyGiftController::Instance = nullptr;

void DailyGiftController::Awake() { Instance = this; }

void DailyGiftController::OnMouseDown()
{
    setActive(true);
    if (achievementsController::Instance != nullptr) achievementsController::Instance->setActive(false);
    if (TopController::Instance != nullptr) TopController::Instance->setActive(false);
    raise();
    setOrder("giftMain", 10);
    setOrder("achi", 12);
    setOrder("top", 11);
}

void DailyGiftController::OnDestroy()
{
    // If a newer tab has already taken Instance, destroying the old one must not clear it.
    if (Instance == this) Instance = nullptr;
}

namespace {
const engine::ComponentRegistration<DailyGiftController> registration("DailyGiftController");
const engine::StaticFieldRegistration statics{{"DailyGiftController.Instance", &DailyGiftController::Instance}};
} // namespace
