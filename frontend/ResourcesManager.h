#pragma once

#include "config/ItemType.h"
#include "frame/SingletonClass.h"

#include <string>

// The pictures of the power-ups, set on the screen: the small icons, the item pictures the
// shop and the handbook show, and the claimed look of an achievement's button.
class ResourcesManager : public SingletonClass<ResourcesManager> {
public:
    std::string sprStone, sprLuckyflower, sprBomb, sprClock, sprSpinack, sprMagnet, sprDiamond, sprSnowmagic, sprsuperclaw;
    std::string sprStoneItem, sprLuckyflowerItem, sprBombItem, sprClockItem, sprSpinackItem, sprMagnetItem, sprDiamondItem,
        sprSnowmagicItem, sprsuperclawItem;
    std::string sprNonClaim;

    // The item picture of the type; empty for none.
    std::string GetSprItemIcon(ItemType itemType) const;
    std::string GetSprItemInfo(ItemType itemType) const;

    void declareFields(engine::Fields& fields) override;
};
