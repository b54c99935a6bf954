#pragma once

#include "config/ItemType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class ItemInGame;

// The main menu's item shop. Each visit offers a random choice of the power-ups the player's
// level has unlocked, at a random price from the item's table less a quarter; up to three can
// be taken for money and given back for half. Pressing play turns what was taken into the
// power-ups of the coming level.
class ShopItemControl : public engine::Component {
public:
    // How many kinds at the front of AllItemType are unlocked.
    int LimitItemShop = 1;
    // How many distinct kinds are offered.
    int NumberItemShop = 1;
    int LimitItemSelected = 3;
    int CountItemSelected = 0;
    // The bag.
    std::vector<engine::Ref<ItemInGame>> ListItemSelected;
    // The shelf.
    std::vector<engine::Ref<ItemInGame>> ListItemInGame;
    // The order in which the kinds unlock.
    std::vector<ItemType> AllItemType{ItemType::stone,  ItemType::luckyflower, ItemType::bomb,
                                      ItemType::clock,  ItemType::spinack,     ItemType::magnet,
                                      ItemType::diamond, ItemType::snowmagic,  ItemType::superclaw};
    // The kinds drawn for this visit.
    std::vector<ItemType> NumberItemType;
    // Places in AllItemType the draw may still pick.
    std::vector<int> IndexsLimit;

    // The shop's price is the table's less a quarter, truncated: 15 sells for 11.
    static int OfferedPrice(int candidate);

    // Draws this visit's offers; before the first level there are none.
    void Show();
    void ResetListItemInGame();
    // Unlocks by the profile's level, whatever is passed.
    void GetLimitAndNumberItem(int Level);
    // Sets the power-ups (and adds the dynamite) of everything in the bag.
    void SaveItemsBuy();

    // The first bag slot not shown, or empty when the bag is full.
    ItemInGame* FreeSelectedSlot() const;

    // Greys out the offers the money doesn't pay for, as the money changes.
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    void drawTypes();
    void fillOffers();
};
