/*
 * Supplies the base class with the right-hand side's counter, flag, ball and instance, and shows
 * the tip before the base Start runs. Floating, firing and falling stay in the base class, which
 * reaches this side through the overridden methods.
 */
#include "inhabitants/DWController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticFields.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "inhabitants/tip.h"
#include "round/GamePlayControl.h"
#include "round/gold.h"

bool DWController::isFall = false;
DWController* DWController::Instance = nullptr;

namespace {
const glm::vec3 kTipOffset{-1.3f, 1.4f, 0};
}

void DWController::declareFields(engine::Fields& fields)
{
    DarkWizard::declareFields(fields);
    fields("tipPhuThuy", tipPhuThuy);
}

void DWController::angry()
{
    // Instance is null until a wizard has started and after he is gone, so callers need no check
    // of their own.
    if (Instance != nullptr && Instance->animator) Instance->animator->Play("DW_Angry");
}

void DWController::Start()
{
    tipPhuThuy = tip::showOnce("tipPhuThuy", "tipPhuThuy", transform().position() + kTipOffset);
    // As his child, the tip moves with him.
    if (tipPhuThuy) tipPhuThuy->transform().setParent(&transform());
    tip::pauseFor(tipPhuThuy.get());
    DarkWizard::Start();
}

// A reference to the treasures' own counter, so what the base class writes is what gold::count
// then holds.
int& DWController::treasureCount() { return gold::count; }

int DWController::treasuresInScene() const { return static_cast<int>(gameObject().world().findObjectsOfType<gold>().size()); }

engine::GameObject* DWController::findBall() const { return gameObject().world().find("lightningBallBase"); }

void DWController::leaveInstance()
{
    // Another wizard may have taken Instance since; only its current holder clears it.
    if (Instance == this) Instance = nullptr;
}

namespace {
const engine::ComponentRegistration<DWController> registration("DWController");
const engine::StaticFieldRegistration statics{{"DWController.isFall", &DWController::isFall},
                                              {"DWController.Instance", &DWController::Instance}};
} // namespace
