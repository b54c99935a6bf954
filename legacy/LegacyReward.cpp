/*
 * Keeps the fixed reward table and finds the row an object sits in. The pointers it returns lead
 * into that static table, so callers must not delete them. Whether a row is earned or claimed is
 * read from PlayerPrefs on each call.
 */
#include "legacy/LegacyReward.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"

#include <array>

namespace {
// "bronze claw" has mark 2, needs level 15 and gives 5 gems. Changing a mark changes its saved
// key, so earlier claims would be lost.
constexpr std::array<LegacyReward, 7> kRewards{{
    {"explorer", 1, 1, 3},
    {"bronze claw", 2, 15, 5},
    {"iron claw", 3, 30, 8},
    {"silver claw", 4, 45, 11},
    {"gold claw", 5, 60, 14},
    {"sapphire claw", 6, 80, 17},
    {"diamond claw", 7, 100, 20},
}};
} // namespace

const LegacyReward* LegacyReward::find(const std::string& rowName)
{
    for (const LegacyReward& r : kRewards) {
        if (rowName == r.name) return &r;
    }
    return nullptr;
}

const LegacyReward* LegacyReward::rowOf(const engine::GameObject& object, engine::GameObject** row)
{
    for (engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
        if (const LegacyReward* reward = find(t->gameObject().name())) {
            if (row != nullptr) *row = &t->gameObject();
            return reward;
        }
    }
    return nullptr;
}

std::string LegacyReward::markKey() const { return "reward_" + std::to_string(mark); }

bool LegacyReward::claimed() const { return engine::PlayerPrefs::HasKey(markKey(), engine::PrefType::Int); }

bool LegacyReward::earned() const { return engine::PlayerPrefs::GetInt("LevelHighest") >= levelNeeded; }
