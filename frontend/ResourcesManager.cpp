/*
 * Keeps the pictures as plain strings, filled in through declareFields, and picks the one for an
 * item type. The lookup uses only the fields ending in Item; shop and handbook pictures share it.
 */
#include "frontend/ResourcesManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

void ResourcesManager::declareFields(engine::Fields& fields)
{
    // Each key is spelled out beside its field, so a new item picture needs an entry here as well
    // as a case in GetSprItemIcon.
    fields("sprStone", sprStone)("sprLuckyflower", sprLuckyflower)("sprBomb", sprBomb)("sprClock", sprClock)(
        "sprSpinack", sprSpinack)("sprMagnet", sprMagnet)("sprDiamond", sprDiamond)("sprSnowmagic", sprSnowmagic)(
        "sprsuperclaw", sprsuperclaw)("sprStoneItem", sprStoneItem)("sprLuckyflowerItem", sprLuckyflowerItem)(
        "sprBombItem", sprBombItem)("sprClockItem", sprClockItem)("sprSpinackItem", sprSpinackItem)(
        "sprMagnetItem", sprMagnetItem)("sprDiamondItem", sprDiamondItem)("sprSnowmagicItem", sprSnowmagicItem)(
        "sprsuperclawItem", sprsuperclawItem)("sprNonClaim", sprNonClaim);
}

std::string ResourcesManager::GetSprItemIcon(ItemType itemType) const
{
    // Without a default case, compilers that check enum switches can point out an item type left
    // out here. Both none and a value outside the enum end at the empty string.
    switch (itemType) {
    case ItemType::stone: return sprStoneItem;
    case ItemType::luckyflower: return sprLuckyflowerItem;
    case ItemType::bomb: return sprBombItem;
    case ItemType::clock: return sprClockItem;
    case ItemType::spinack: return sprSpinackItem;
    case ItemType::magnet: return sprMagnetItem;
    case ItemType::diamond: return sprDiamondItem;
    case ItemType::snowmagic: return sprSnowmagicItem;
    case ItemType::superclaw: return sprsuperclawItem;
    case ItemType::none: break;
    }
    return {};
}

// The handbook shows the same picture as the shop.
std::string ResourcesManager::GetSprItemInfo(ItemType itemType) const { return GetSprItemIcon(itemType); }

namespace {
const engine::ComponentRegistration<ResourcesManager> registration("ResourcesManager");
const bool instanceRegistered = [] {
    engine::StaticFields::add("ResourcesManager._instance", ResourcesManager::instanceEntry());
    return true;
}();
} // namespace
