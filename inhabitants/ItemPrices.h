#pragma once

#include <string>
#include <vector>

// What the power-ups cost, in item order (stone, clover, bomb, clock, spinach, magnet,
// diamond, snow, super claw). A shop draws one price of an item's table each time it
// offers the item, so prices change from visit to visit.
class ItemPrices {
public:
    static constexpr int count = 9;

    static const std::vector<int>& table(int index);
    // One entry of the item's table, uniformly at random.
    static int draw(int index);
    // The preference key the legacy shelf stores the drawn price under; also the name of
    // the item's shelf resource under "items/".
    static const std::string& priceKey(int index);
};
