/*
 * Builds a list of milestone rows each time the popup opens and tears it down when it closes. The
 * constructor fills three maps keyed by milestone type; Show refreshes the highest level, then
 * walks Achievements in order, copies the template through addRow, fills the row from the maps and
 * sets its claim button. ListItemAchievement holds the rows so that ResetList can destroy them,
 * both before a rebuild and on closing.
 */
#include "frontend/AchievementControl.h"

#include "audio/AudioManager.h"
#include "config/GameConfig.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frontend/ItemAchievement.h"
#include "frontend/ListRows.h"
#include "frontend/PopupZoom.h"
#include "profile/Player.h"

#include <algorithm>

AchievementControl::AchievementControl()
{
    struct Row {
        AchievementType type;
        const char* title;
        int level;
        int gems;
    };
    static constexpr Row table[] = {
        {AchievementType::Level_1, "Explorer", 1, 3},         {AchievementType::Level_15, "Bronze Claw", 15, 5},
        {AchievementType::Level_30, "Iron Claw", 30, 8},      {AchievementType::Level_45, "Silver Claw", 45, 11},
        {AchievementType::Level_60, "Gold Claw", 60, 14},     {AchievementType::Level_80, "Sapphire Claw", 80, 17},
        {AchievementType::Level_100, "Diamond Claw", 100, 20},
    };
    // Show and showClaimState look up each listed type in these maps, so a type added to
    // Achievements needs a table row too: without one, ValueLevel[type] would insert a needed
    // level of 0.
    for (const Row& row : table) {
        Title[row.type] = row.title;
        ValueLevel[row.type] = row.level;
        DianondValueBonus[row.type] = row.gems;
    }
}

void AchievementControl::declareFields(engine::Fields& fields)
{
    fields("item_default", item_default)("parent_items", parent_items)("obj", obj)("mask", mask)(
        "ListItemAchievement", ListItemAchievement);
}

// The first opening grows from nothing.
void AchievementControl::Awake()
{
    if (obj) obj->transform().setLocalScale(glm::vec3(0.0f));
}

void AchievementControl::Show()
{
    // Read first: the progress text and the claim state below both use this value.
    Player::LevelHighest = Player::GetLevelHighest();
    ResetList();
    for (std::size_t i = 0; i < Achievements.size(); ++i) {
        const AchievementType type = Achievements[i];
        ItemAchievement* row = addRow(static_cast<int>(i));
        if (row == nullptr) continue;
        const int needed = ValueLevel[type];
        // Capped at the goal: with a highest level of 37, the row for 45 reads 37/45 and the row
        // for 30 reads 30/30.
        const std::string progress =
            std::to_string(std::min(Player::LevelHighest, needed)) + "/" + std::to_string(needed);
        row->SetItem(type, Title[type], "Level pass " + std::to_string(needed), progress, DianondValueBonus[type]);
        ListItemAchievement.emplace_back(row);
        showClaimState(*row);
    }
    engine::PlayerPrefs::Save();
    gameObject().setActive(true);
    effectZoomOut(GameConfig::TimeShowOrHidePopup);
}

ItemAchievement* AchievementControl::addRow(int index)
{
    if (!item_default || !parent_items) {
        engine::Log::line("achievements: the popup has no row template or no list to put rows in");
        return nullptr;
    }
    engine::GameObject* copy = ListRows::add(*item_default, *parent_items, index);
    ItemAchievement* row = copy != nullptr ? copy->getComponent<ItemAchievement>() : nullptr;
    // This copy never gets into ListItemAchievement, so ResetList couldn't remove it; it is
    // destroyed here.
    if (copy != nullptr && row == nullptr) {
        engine::Log::line("achievements: the row template has no ItemAchievement");
        gameObject().world().destroy(copy);
    }
    return row;
}

// A milestone not reached has no button; a reward taken shows the taken picture.
void AchievementControl::showClaimState(ItemAchievement& row) const
{
    if (!row.btClaim) return;
    // A reached milestone with its reward still open matches neither branch, so its button stays
    // as it is.
    if (Player::LevelHighest < ValueLevel.at(row.achievementType)) {
        row.btClaim->gameObject().setActive(false);
    } else if (ItemAchievement::IsClaimed(row.achievementType)) {
        row.ShowClaimed();
    }
}

void AchievementControl::ResetList()
{
    // A Ref reads empty once its row is destroyed elsewhere, so such rows are skipped.
    for (const engine::Ref<ItemAchievement>& row : ListItemAchievement) {
        if (row) gameObject().world().destroy(&row->gameObject());
    }
    ListItemAchievement.clear();
}

void AchievementControl::CloseClick()
{
    AudioManager::PlayClick();
    ResetList();
    effectZoomIn(GameConfig::TimeShowOrHidePopup);
}

// Zooming out is the opening and effectZoomIn the closing. The scale is set to zero each time
// because an earlier opening may have left it at another size.
void AchievementControl::effectZoomOut(float _time)
{
    if (obj) obj->transform().setLocalScale(glm::vec3(0.0f));
    PopupZoom::open(mask.get(), obj.get(), PopupZoom::black, _time);
    if (mask) mask->gameObject().setActive(true);
}

void AchievementControl::effectZoomIn(float _time)
{
    PopupZoom::close(gameObject(), mask.get(), obj.get(), PopupZoom::black, _time, true);
}

namespace {
const engine::ComponentRegistration<AchievementControl> registration("AchievementControl",
                                                                     {{"CloseClick", &AchievementControl::CloseClick}});
} // namespace
