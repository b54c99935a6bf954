/*
 * Ties the shared wizard behaviour to the left-hand side's statics and ball. The ball found at the
 * start decides two things in the base class: where the missiles fly and, through ownsBall,
 * whether the ball is destroyed with him.
 */
#include "inhabitants/DWControllerLeft.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticFields.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "round/gold_left.h"

bool DWControllerLeft::isFall = false;
DWControllerLeft* DWControllerLeft::Instance = nullptr;

void DWControllerLeft::angry()
{
    if (Instance != nullptr && Instance->animator) Instance->animator->Play("DW_Angry_Left");
}

// A reference, so the base class can set the count at the start and mark it with -1 after the
// fall.
int& DWControllerLeft::treasureCount() { return gold_left::count; }

int DWControllerLeft::treasuresInScene() const
{
    return static_cast<int>(gameObject().world().findObjectsOfType<gold_left>().size());
}

engine::GameObject* DWControllerLeft::findBall() const
{
    engine::World& world = gameObject().world();
    if (engine::GameObject* own = world.find("lightningBallBaseLeft")) return own;
    return world.find("lightningBallBase");
}

// Judged by the name of the ball in use: false for the shared one, and also when there is no ball
// any more.
bool DWControllerLeft::ownsBall() const { return lightningBallBase && lightningBallBase->name() == "lightningBallBaseLeft"; }

void DWControllerLeft::leaveInstance()
{
    // Leaves Instance alone if a later wizard has already replaced this one.
    if (Instance == this) Instance = nullptr;
}

namespace {
const engine::ComponentRegistration<DWControllerLeft> registration("DWControllerLeft");
const engine::StaticFieldRegistration statics{{"DWControllerLeft.isFall", &DWControllerLeft::isFall},
                                              {"DWControllerLeft.Instance", &DWControllerLeft::Instance}};
} // namespace
