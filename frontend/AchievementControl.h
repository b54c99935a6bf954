#pragma once

#include "config/AchievementType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Image;
}
class ItemAchievement;

// The achievements popup of the main menu: one row per milestone of the highest level
// reached, each with a gem reward taken once. The rows are built on opening and destroyed on
// closing, so they always show the stored state.
class AchievementControl : public engine::Component {
public:
    // The milestones in the order they are listed.
    static constexpr std::array<AchievementType, 7> Achievements = {
        AchievementType::Level_1,  AchievementType::Level_15, AchievementType::Level_30, AchievementType::Level_45,
        AchievementType::Level_60, AchievementType::Level_80, AchievementType::Level_100,
    };

    engine::Ref<engine::GameObject> item_default;
    engine::Ref<engine::GameObject> parent_items;
    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::Image> mask;
    std::map<AchievementType, std::string> Title;
    std::map<AchievementType, int> ValueLevel;
    std::map<AchievementType, int> DianondValueBonus;
    std::vector<engine::Ref<ItemAchievement>> ListItemAchievement;

    AchievementControl();

    void Show();
    void ResetList();
    void CloseClick();

    void effectZoomOut(float _time);
    void effectZoomIn(float _time);

    void Awake() override;
    void declareFields(engine::Fields& fields) override;

private:
    ItemAchievement* addRow(int index);
    void showClaimState(ItemAchievement& row) const;
};
