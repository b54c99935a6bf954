/*
 * Fills one achievement row and pays its gem reward a single time. SetItem stores the type and
 * reward and writes the labels; a press of the button reaches ClaimClick through the registration
 * at the end. Whether a reward is gone is kept in PlayerPrefs under a key built from the
 * achievement type, so IsClaimed answers for a type without needing a row.
 */
#include "frontend/ItemAchievement.h"

#include "audio/AudioManager.h"
#include "config/GameConfig.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/MainMenuControl.h"
#include "frontend/MainMenuView.h"
#include "frontend/ResourcesManager.h"
#include "profile/Player.h"

using engine::PlayerPrefs;

void ItemAchievement::declareFields(engine::Fields& fields)
{
    fields("achievementType", achievementType)("txtTitle", txtTitle)("txtConten", txtConten)(
        "txtLevelCurent", txtLevelCurent)("txtBonus", txtBonus)("btClaim", btClaim)("valueBonus", valueBonus);
}

std::string ItemAchievement::ClaimedKey(AchievementType type)
{
    return GameConfig::KeyPrefAchievement + std::string(AchievementTypeName(type));
}

bool ItemAchievement::IsClaimed(AchievementType type)
{
    // The presence of the key decides, whatever number is stored under it.
    return PlayerPrefs::HasKey(ClaimedKey(type), engine::PrefType::Int);
}

void ItemAchievement::SetItem(AchievementType _achievementType, const std::string& _Title, const std::string& _Conten,
                              const std::string& _levelCurent, int ValueBonus)
{
    gameObject().setActive(true);
    achievementType = _achievementType;
    if (txtTitle) txtTitle->setText(_Title);
    if (txtConten) txtConten->setText(_Conten);
    if (txtLevelCurent) txtLevelCurent->setText(_levelCurent);
    if (txtBonus) txtBonus->setText(std::to_string(ValueBonus));
    // ClaimClick pays this amount later, so the label and the payout come from the same argument.
    valueBonus = ValueBonus;
}

void ItemAchievement::ClaimClick()
{
    AudioManager::PlayClick();
    // The enum's number doubles as the level needed: a type numbered 10 pays once LevelHighest is
    // 10 or more.
    if (IsClaimed(achievementType) || Player::LevelHighest < static_cast<int>(achievementType)) return;
    // The mark goes in before the gems are added, so another press returns at the check above.
    PlayerPrefs::SetInt(ClaimedKey(achievementType), 1);
    Player::Diamond += valueBonus;
    Player::SetDiamond();
    if (MainMenuView* view = MainMenuControl::View()) view->SetTxtDiamond(Player::Diamond);
    ShowClaimed();
    PlayerPrefs::Save();
}

void ItemAchievement::ShowClaimed()
{
    if (!btClaim) return;
    btClaim->interactable = false;
    ResourcesManager* pictures = ResourcesManager::Instance();
    engine::Image* image = btClaim->gameObject().getComponent<engine::Image>();
    if (pictures != nullptr && image != nullptr) image->sprite = pictures->sprNonClaim;
}

namespace {
const engine::ComponentRegistration<ItemAchievement> registration("ItemAchievement",
                                                                  {{"ClaimClick", &ItemAchievement::ClaimClick}});
} // namespace
