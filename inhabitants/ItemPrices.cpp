/*
 * Holds the price tables and preference keys, both indexed by the same item number, and draws
 * prices from them.
 */
#include "inhabitants/ItemPrices.h"

#include "engine/core/Random.h"

#include <array>

namespace {
// The rows must stay in the order of kPriceKeys. They differ in length and some are unsorted.
const std::array<std::vector<int>, ItemPrices::count> kTables{{
    {10, 15, 20, 30, 35, 40, 50, 55, 60, 70},
    {85, 100, 130, 160, 150, 220, 210, 280, 300},
    {20, 30, 45, 50, 60, 66, 72, 86, 95, 120, 150},
    {220, 340, 510, 690, 890, 980, 1100, 1300},
    {410, 540, 650, 860, 990, 1100, 1204},
    {75, 100, 150, 230, 250, 285, 310, 350},
    {120, 290, 395, 420, 450, 480, 510, 600},
    {290, 395, 420, 480, 450, 510, 550, 650, 790, 885, 990},
    {290, 350, 480, 540, 675, 890, 990, 1020, 1120},
}};

const std::array<std::string, ItemPrices::count> kPriceKeys{
    "StoneItem",  "CloverItem", "BoomItem", "ClockItem",    "SpinachItem",
    "MagnetItem", "DiamondItem", "SnowItem", "SuperClawItem",
};
} // namespace

// An index outside 0 to 8 throws std::out_of_range.
const std::vector<int>& ItemPrices::table(int index) { return kTables.at(index); }

int ItemPrices::draw(int index)
{
    const std::vector<int>& prices = table(index);
    // Relies on the upper bound being excluded: ten prices give indices 0 to 9.
    return prices[engine::Random::range(0, static_cast<int>(prices.size()))];
}

const std::string& ItemPrices::priceKey(int index) { return kPriceKeys.at(index); }
