/*
 * Shows a reward row according to its state and pays it out once. Start removes a claimed row or
 * sets the cover, and a press checks the state again, because the cover is only a picture and the
 * row may not be earned yet.
 */
#include "legacy/RewardController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "legacy/LegacyReward.h"
#include "legacy/MenuController.h"

void RewardController::declareFields(engine::Fields& fields) { fields("bgDisable", bgDisable); }

void RewardController::Start()
{
    engine::GameObject* row = nullptr;
    const LegacyReward* reward = LegacyReward::rowOf(gameObject(), &row);
    if (reward == nullptr) return;
    if (reward->claimed()) {
        gameObject().world().destroy(row);
        return;
    }
    if (bgDisable) bgDisable->setActive(!reward->earned());
}

void RewardController::OnMouseDown()
{
    engine::GameObject* row = nullptr;
    const LegacyReward* reward = LegacyReward::rowOf(gameObject(), &row);
    if (reward == nullptr || !reward->earned() || reward->claimed()) return;
    // The mark is set before the gems are added, since setKimCuong ends with a Save and so stores
    // both together.
    engine::PlayerPrefs::SetInt(reward->markKey(), 0);
    MenuController::setKimCuong(reward->gems);
    gameObject().world().destroy(row);
}

namespace {
const engine::ComponentRegistration<RewardController> registration("RewardController");
} // namespace
