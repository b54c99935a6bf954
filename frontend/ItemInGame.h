#pragma once

#include "config/ItemType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

class ShopItemControl;

// One slot of the main menu's item shop: an offer on the shelf, or an item in the bag. A slot
// is shown exactly when its object is active.
class ItemInGame : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    // The price; bag slots may have none.
    engine::Ref<engine::Text> txtValue;
    ItemType itemType = ItemType::none;
    // The offered price, or the price paid for an item in the bag.
    int value = 0;
    // The offer's place on the shelf; a bag item keeps the place of the offer it came from.
    int indexInList = 0;
    bool statusShow = false;
    // The money pays for the offer; one it doesn't pay for shows its picture greyed out.
    bool affordable = true;

    void SetItem(ItemType _itemType, int _value, int index);
    void Show();
    void Hide();
    // Shows whether the money pays for the offer.
    void ShowAffordable(bool canPay);

    // Pressing an offer puts it in the bag for its price.
    void SelectItem();
    // Pressing a bag item puts it back on the shelf for half of what it cost.
    void UnSelectItem();

    void declareFields(engine::Fields& fields) override;

private:
    // Hides the pressed slot, keeping the focus ring on its place.
    void leave();
    static ShopItemControl* shop();
    static void showScore();
};
