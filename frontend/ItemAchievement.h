#pragma once

#include "config/AchievementType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

// One row of the achievements popup: title, what it asks for, the progress towards it, the
// gem reward, and the button that takes the reward once.
class ItemAchievement : public engine::Component {
public:
    AchievementType achievementType = AchievementType::Level_1;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtConten;
    engine::Ref<engine::Text> txtLevelCurent;
    engine::Ref<engine::Text> txtBonus;
    engine::Ref<engine::Button> btClaim;
    int valueBonus = 0;

    // The preference that marks the achievement's reward as taken.
    static std::string ClaimedKey(AchievementType type);
    static bool IsClaimed(AchievementType type);

    void SetItem(AchievementType _achievementType, const std::string& _Title, const std::string& _Conten,
                 const std::string& _levelCurent, int ValueBonus);
    // Takes the reward when it is earned and not yet taken; otherwise only clicks.
    void ClaimClick();
    // The claim button greyed with the taken picture.
    void ShowClaimed();

    void declareFields(engine::Fields& fields) override;
};
