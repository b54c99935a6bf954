/*
 * Fills the shop's shelf for one visit and later turns the bag into power-ups. Show() hides the
 * old offers, looks up the limits for the level, draws the kinds and then prices them slot by
 * slot. The steps hand their results on through the member vectors and limits, so their order
 * matters. The bag is untouched by a new visit; SaveItemsBuy() reads it when the purchases are to
 * take effect.
 */
#include "frontend/ShopItemControl.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "frontend/ItemInGame.h"
#include "inhabitants/InstanceItem.h"
#include "inhabitants/ItemManager.h"
#include "inhabitants/ItemPrices.h"
#include "profile/Player.h"

#include <algorithm>

namespace {
// Levels from which each further kind unlocks, and how many kinds are then offered.
struct Unlock {
    int fromLevel;
    int limit;
    int number;
};
// Must run from the highest level down, as the lookup stops at the first row reached. Level 16
// fails 30, 26 and 18 and stops at 15: six kinds unlocked, six offered. Level 30 offers six out of
// nine.
constexpr Unlock kUnlocks[] = {{30, 9, 6}, {26, 8, 6}, {18, 7, 6}, {15, 6, 6}, {11, 5, 5},
                               {8, 4, 4},  {5, 3, 3},  {3, 2, 2},  {1, 1, 1}};

// The price tables are kept in item order, starting at stone.
int priceRow(ItemType type) { return static_cast<int>(type) - static_cast<int>(ItemType::stone); }
} // namespace

void ShopItemControl::declareFields(engine::Fields& fields)
{
    fields("LimitItemShop", LimitItemShop)("NumberItemShop", NumberItemShop)("LimitItemSelected", LimitItemSelected)(
        "CountItemSelected", CountItemSelected)("ListItemSelected", ListItemSelected)("ListItemInGame", ListItemInGame)(
        "AllItemType", AllItemType)("NumberItemType", NumberItemType)("IndexsLimit", IndexsLimit);
}

void ShopItemControl::Update()
{
    for (const auto& offer : ListItemInGame) {
        // Money equal to the price is enough.
        if (offer) offer->ShowAffordable(Player::Score >= offer->value);
    }
}

int ShopItemControl::OfferedPrice(int candidate) { return static_cast<int>(static_cast<float>(candidate) * 0.75f); }

void ShopItemControl::Show()
{
    ResetListItemInGame();
    IndexsLimit.clear();
    NumberItemType.clear();
    engine::Log::line("Player.LevelCurent " + std::to_string(Player::LevelCurent));
    // The shelf and both lists are already cleared here, so leaving early shows an empty shop and
    // not the last visit's offers.
    if (Player::LevelCurent <= 0) return;
    GetLimitAndNumberItem(Player::LevelCurent);
    drawTypes();
    fillOffers();
}

void ShopItemControl::ResetListItemInGame()
{
    for (const engine::Ref<ItemInGame>& slot : ListItemInGame) {
        if (slot) slot->Hide();
    }
}

void ShopItemControl::GetLimitAndNumberItem(int)
{
    // From level 1 up some row matches, since the last one starts there. Below that both limits
    // would keep their former values, which is why Show() returns first.
    for (const Unlock& unlock : kUnlocks) {
        if (Player::LevelCurent >= unlock.fromLevel) {
            LimitItemShop = unlock.limit;
            NumberItemShop = unlock.number;
            return;
        }
    }
}

// Distinct kinds, without replacement, shown in unlock order.
void ShopItemControl::drawTypes()
{
    // Capped by the list's length, so that no drawn place can lie past the end of AllItemType.
    const int unlocked = std::min(LimitItemShop, static_cast<int>(AllItemType.size()));
    for (int i = 0; i < unlocked; ++i) IndexsLimit.push_back(i);
    for (int n = 0; n < NumberItemShop && !IndexsLimit.empty(); ++n) {
        // k is a place in IndexsLimit, not a kind. The upper bound must be exclusive, and erasing
        // the entry afterwards keeps a kind from coming twice. With seven unlocked and six
        // offered, exactly one is left out.
        const int k = engine::Random::range(0, static_cast<int>(IndexsLimit.size()));
        NumberItemType.push_back(AllItemType[IndexsLimit[k]]);
        IndexsLimit.erase(IndexsLimit.begin() + k);
    }
    // Sorts by the enum's values, so the shelf shows the unlock order only while those values rise
    // in the order of AllItemType.
    std::sort(NumberItemType.begin(), NumberItemType.end());
}

void ShopItemControl::fillOffers()
{
    // With fewer slots than drawn kinds, the last kinds after sorting are dropped.
    const std::size_t shown = std::min(NumberItemType.size(), ListItemInGame.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const ItemType type = NumberItemType[i];
        const int row = priceRow(type);
        // A kind valued below stone or beyond the last table has no price. Its slot stays hidden,
        // and the next kind keeps its own slot instead of moving up.
        if (row < 0 || row >= ItemPrices::count) {
            engine::Log::line("shop: no price table for item type " + std::to_string(static_cast<int>(type)));
            continue;
        }
        const int price = OfferedPrice(ItemPrices::draw(row));
        if (ItemInGame* slot = ListItemInGame[i].get()) slot->SetItem(type, price, static_cast<int>(i));
    }
}

ItemInGame* ShopItemControl::FreeSelectedSlot() const
{
    for (const engine::Ref<ItemInGame>& slot : ListItemSelected) {
        // statusShow marks a slot as taken. Unassigned references are passed over.
        if (slot && !slot->statusShow) return slot.get();
    }
    return nullptr;
}

void ShopItemControl::SaveItemsBuy()
{
    for (const engine::Ref<ItemInGame>& slot : ListItemSelected) {
        if (!slot || !slot->statusShow) continue;
        // Flags are only raised here, so the same kind twice counts once. Bombs are also added to
        // the stock one by one: two in the bag add two.
        switch (slot->itemType) {
        case ItemType::stone: InstanceItem::isStone = true; break;
        case ItemType::luckyflower: InstanceItem::isClover = true; break;
        case ItemType::bomb:
            ItemManager::addNum(1);
            InstanceItem::isBoom = true;
            break;
        case ItemType::clock: InstanceItem::isClock = true; break;
        case ItemType::spinack: InstanceItem::isSpinach = true; break;
        case ItemType::magnet: InstanceItem::isMagnet = true; break;
        case ItemType::diamond: InstanceItem::isDiamond = true; break;
        case ItemType::snowmagic: InstanceItem::isSnow = true; break;
        case ItemType::superclaw: InstanceItem::isSuperClawItem = true; break;
        case ItemType::none: break;
        }
    }
}

namespace {
const engine::ComponentRegistration<ShopItemControl> registration("ShopItemControl");
} // namespace
