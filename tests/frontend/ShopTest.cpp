/*
 * Tests the item shop in the main menu and the gem shop that opens over it. An offer that is taken
 * is hidden on the shelf and copied into one of three bag slots, and giving it back reverses that
 * for half the price. Money moves only in Player until play starts; then the bag becomes power-up
 * flags and a checkpoint is stored. The shelf is drawn anew when the menu loads, so tests either
 * look an offer up by kind, set its price or check a range of visits.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/ItemInGame.h"
#include "frontend/MainMenuControl.h"
#include "frontend/PopupsControl.h"
#include "frontend/ShopIapControl.h"
#include "frontend/ShopItemControl.h"
#include "inhabitants/InstanceItem.h"
#include "inhabitants/ItemManager.h"
#include "inhabitants/ItemPrices.h"
#include "profile/Player.h"
#include "tests/frontend/FlowFixture.h"

#include <algorithm>
#include <set>

using engine::PlayerPrefs;

namespace {

class ShopTest : public FlowFixture {
protected:
    // The main menu as a returning player reaches it at this level with this much money.
    ShopItemControl& enterMenu(int level, float money = 0)
    {
        PlayerPrefs::SetInt("LevelCurentKey", level);
        PlayerPrefs::SetFloat("ScorePlayer", money);
        PlayerPrefs::SetInt("Stamina", 5);
        // The preferences are written first, then read into Player, and only then does the menu
        // load, because the shop fills its shelf from the player's level. Pointers to slots from
        // an earlier call belong to the old scene and must not be used after this.
        Player::LoadInfoPlayer();
        load("NewMainMenu");
        return the<ShopItemControl>();
    }
    // Returns the visible slots in slot order and checks on the way that statusShow agrees with
    // the object's active state.
    static std::vector<ItemInGame*> shown(const std::vector<engine::Ref<ItemInGame>>& slots)
    {
        std::vector<ItemInGame*> out;
        for (const auto& slot : slots) {
            EXPECT_EQ(slot->statusShow, slot->gameObject().activeSelf());
            if (slot->statusShow) out.push_back(slot.get());
        }
        return out;
    }
    std::vector<ItemInGame*> offers(ShopItemControl& shop) { return shown(shop.ListItemInGame); }
    std::vector<ItemInGame*> bag(ShopItemControl& shop) { return shown(shop.ListItemSelected); }
    // Finds only offers still on the shelf. An item already taken counts as missing, and the
    // exception then fails the test.
    ItemInGame& offerOf(ShopItemControl& shop, ItemType type)
    {
        for (ItemInGame* offer : offers(shop)) {
            if (offer->itemType == type) return *offer;
        }
        throw std::runtime_error("no such offer");
    }
    std::string moneyLabel() { return world->find("txtScore")->getComponent<engine::Text>()->text(); }
    static ShopIapControl& gemShop() { return *PopupsControl::Instance()->_ShopIapControl; }
};

// Item kinds count from 1 and table rows from 0, so kind 1 reads row 0.
int tableRow(ItemType type) { return static_cast<int>(type) - 1; }

TEST_F(ShopTest, TheLevelUnlocksTheKindsOnOfferAndHowManyAreShown)
{
    // unlocked is the number of kinds available and also the highest kind number, since kinds are
    // numbered in unlock order. offered is the same number capped at six, the size of the shelf.
    struct Case {
        int level, unlocked, offered;
    };
    // The levels lie on both sides of the steps: 7 has three kinds and 8 has four, 29 has eight
    // and 30 has nine.
    const Case cases[] = {{0, 0, 0},  {1, 1, 1},  {2, 1, 1},  {3, 2, 2},  {4, 2, 2},  {5, 3, 3},  {7, 3, 3},
                          {8, 4, 4},  {10, 4, 4}, {11, 5, 5}, {14, 5, 5}, {15, 6, 6}, {17, 6, 6}, {18, 7, 6},
                          {25, 7, 6}, {26, 8, 6}, {29, 8, 6}, {30, 9, 6}, {80, 9, 6}};
    for (const Case& c : cases) {
        std::set<ItemType> seen;
        // With nine kinds and six places, three sit out a visit. Twelve visits make it very
        // unlikely that one of them is never seen.
        for (int visit = 0; visit < 12; ++visit) {
            ShopItemControl& shop = enterMenu(c.level);
            const std::vector<ItemInGame*> shelf = offers(shop);
            ASSERT_EQ(static_cast<int>(shelf.size()), c.offered) << "level " << c.level;
            for (std::size_t i = 0; i < shelf.size(); ++i) {
                // Distinct, in unlock order, on the first slots, each knowing its place.
                EXPECT_EQ(shelf[i], shop.ListItemInGame[i].get()) << "level " << c.level;
                EXPECT_EQ(shelf[i]->indexInList, static_cast<int>(i));
                if (i > 0) {
                    EXPECT_LT(shelf[i - 1]->itemType, shelf[i]->itemType) << "level " << c.level;
                }
                EXPECT_LE(static_cast<int>(shelf[i]->itemType), c.unlocked) << "level " << c.level;
                seen.insert(shelf[i]->itemType);
            }
        }
        // Over a dozen visits every unlocked kind turns up.
        EXPECT_EQ(static_cast<int>(seen.size()), c.unlocked) << "level " << c.level;
    }
}

TEST_F(ShopTest, OfferedPricesAreATableEntryLessAQuarterTruncated)
{
    // A quarter off 15 is 11.25, which becomes 11, and 10 gives 7.5, which becomes 7. 1204 divides
    // evenly to 903.
    const std::pair<int, int> cases[] = {{15, 11}, {1204, 903}, {10, 7}, {85, 63}, {1300, 975}, {0, 0}};
    for (const auto& [candidate, offered] : cases) EXPECT_EQ(ShopItemControl::OfferedPrice(candidate), offered) << candidate;

    for (int visit = 0; visit < 20; ++visit) {
        ShopItemControl& shop = enterMenu(30);
        for (ItemInGame* offer : offers(shop)) {
            const std::vector<int>& table = ItemPrices::table(tableRow(offer->itemType));
            // Which table entry a visit picks is not fixed, so the price only has to match one of
            // them after the reduction.
            const bool fromTable = std::any_of(table.begin(), table.end(),
                                               [&](int c) { return ShopItemControl::OfferedPrice(c) == offer->value; });
            EXPECT_TRUE(fromTable) << static_cast<int>(offer->itemType) << " at " << offer->value;
            EXPECT_EQ(offer->txtValue->text(), std::to_string(offer->value));
            EXPECT_FALSE(offer->icon->sprite.empty());
        }
    }
}

TEST_F(ShopTest, TakingAnOfferCostsItsPriceAndMovesItToTheBag)
{
    ShopItemControl& shop = enterMenu(1);
    ItemInGame& stone = offerOf(shop, ItemType::stone);

    // One short: nothing happens.
    Player::Score = stone.value - 1;
    stone.SelectItem();
    EXPECT_TRUE(stone.statusShow);
    EXPECT_TRUE(bag(shop).empty());
    EXPECT_EQ(Player::Score, stone.value - 1);

    // Exactly enough.
    Player::Score = Player::ScoreNew = stone.value;
    // The offer's slot is hidden and not destroyed by this, so its price and picture can still be
    // compared with the copy in the bag.
    stone.SelectItem();
    EXPECT_EQ(Player::Score, 0);
    EXPECT_EQ(moneyLabel(), "0");
    EXPECT_TRUE(logged("PlayerScore 0"));
    EXPECT_FALSE(stone.statusShow);
    EXPECT_EQ(shop.CountItemSelected, 1);
    ASSERT_EQ(bag(shop).size(), 1u);
    const ItemInGame& taken = *bag(shop).front();
    EXPECT_EQ(&taken, shop.ListItemSelected[0].get());
    EXPECT_EQ(taken.itemType, ItemType::stone);
    EXPECT_EQ(taken.value, stone.value);
    // This is the offer's place on the shelf, not the place in the bag. Giving the item back uses
    // it to find the offer to show again.
    EXPECT_EQ(taken.indexInList, 0);
    EXPECT_EQ(taken.icon->sprite, stone.icon->sprite);

    // The level credits its catches by catching Score up with ScoreNew: the spending must hold.
    Player::IncreaseMoney();
    EXPECT_EQ(Player::Score, 0);
    // The shop never stores the money.
    EXPECT_EQ(PlayerPrefs::GetFloat("ScorePlayer", -1), 0.0f);
}

// An offer the money doesn't pay for looks it: its picture greys out until the money is there.
TEST_F(ShopTest, AnOfferTheMoneyDoesNotPayForLooksUnaffordable)
{
    ShopItemControl& shop = enterMenu(8, 0);
    // Offers are coloured during a frame, so one has to run after the load and after a change of
    // money.
    frames(1);
    ASSERT_FALSE(offers(shop).empty());
    for (ItemInGame* offer : offers(shop)) {
        EXPECT_FALSE(offer->affordable);
        EXPECT_LT(offer->icon->color.a, 1.0f);
        EXPECT_LT(offer->icon->color.r, 1.0f);
    }

    ItemInGame& stone = offerOf(shop, ItemType::stone);
    Player::Score = Player::ScoreNew = stone.value;
    frames(1);
    EXPECT_TRUE(stone.affordable) << "exactly enough pays";
    EXPECT_EQ(stone.icon->color, glm::vec4(1.0f));
    // The other offers are judged against the same money, so cheaper ones light up too and dearer
    // ones stay grey.
    for (ItemInGame* offer : offers(shop)) EXPECT_EQ(offer->affordable, offer->value <= stone.value);

    stone.SelectItem();
    frames(1);
    ASSERT_EQ(bag(shop).size(), 1u);
    EXPECT_EQ(bag(shop).front()->icon->color, glm::vec4(1.0f)) << "what is taken is never greyed";
    bag(shop).front()->UnSelectItem();
    frames(1);
    // At a price of 11 only 5 comes back, so the offer greys out again. A price of 0 would still
    // be payable, hence the comparison instead of a plain false.
    EXPECT_EQ(stone.affordable, Player::Score >= stone.value) << "half back may not pay for it again";
}

TEST_F(ShopTest, GivingBackReturnsHalfThePriceAndPutsTheOfferBack)
{
    ShopItemControl& shop = enterMenu(1, 100);
    ItemInGame& stone = offerOf(shop, ItemType::stone);
    // An odd price shows the rounding: 100 - 11 leaves 89, and half of 11 gives back 5, which
    // makes 94.
    stone.value = 11;
    stone.SelectItem();
    ItemInGame& taken = *shop.ListItemSelected[0];
    taken.UnSelectItem();
    EXPECT_EQ(Player::Score, 94);
    EXPECT_EQ(moneyLabel(), "94");
    EXPECT_TRUE(stone.statusShow);
    EXPECT_EQ(stone.value, 11);
    EXPECT_FALSE(taken.statusShow);
    EXPECT_EQ(shop.CountItemSelected, 0);

    stone.SelectItem();
    // Buying again takes 94 down to 83. The 17 is 11 - 5 + 11, the two purchases less the refund.
    EXPECT_EQ(Player::Score, 100 - 17);

    // Once nothing is taken, a bag slot does nothing.
    taken.UnSelectItem();
    // The first call refunds 5 and brings the money to 88. The second finds the slot hidden and
    // must neither pay again nor take the count below zero.
    taken.UnSelectItem();
    EXPECT_EQ(Player::Score, 100 - 17 + 5);
    EXPECT_EQ(shop.CountItemSelected, 0);
}

TEST_F(ShopTest, AtMostThreeItemsAreTakenAndAFreedSlotIsFilledFirst)
{
    ShopItemControl& shop = enterMenu(30, 100000);
    std::vector<ItemInGame*> shelf = offers(shop);
    // Stops here if the shelf is short, because the steps below index it up to the fourth offer.
    ASSERT_EQ(shelf.size(), 6u);
    for (int i = 0; i < 4; ++i) shelf[i]->SelectItem();
    EXPECT_EQ(shop.CountItemSelected, 3);
    EXPECT_TRUE(shelf[3]->statusShow);
    // Only three prices are gone, so the refused fourth offer cost nothing.
    EXPECT_EQ(Player::Score, 100000 - shelf[0]->value - shelf[1]->value - shelf[2]->value);

    // Give back the first, take the fourth: it goes where the first was; the others stay.
    shop.ListItemSelected[0]->UnSelectItem();
    EXPECT_TRUE(shelf[0]->statusShow);
    shelf[3]->SelectItem();
    EXPECT_FALSE(shelf[3]->statusShow);
    EXPECT_EQ(shop.ListItemSelected[0]->itemType, shelf[3]->itemType);
    // Bag slot 0 now holds the offer from shelf place 3. The two numbers differ from here on,
    // which the last check of this test relies on.
    EXPECT_EQ(shop.ListItemSelected[0]->indexInList, 3);
    EXPECT_EQ(shop.ListItemSelected[1]->itemType, shelf[1]->itemType);
    EXPECT_EQ(shop.ListItemSelected[2]->itemType, shelf[2]->itemType);
    EXPECT_EQ(bag(shop).size(), 3u);

    // Giving the moved item back shows its own offer again, not the first one's.
    shop.ListItemSelected[0]->UnSelectItem();
    EXPECT_TRUE(shelf[3]->statusShow);
}

TEST_F(ShopTest, EachTakenItemBecomesItsPowerUp)
{
    struct Case {
        ItemType type;
        // Points at the static flag that this kind of item should set.
        const bool* flag;
    };
    const Case cases[] = {{ItemType::stone, &InstanceItem::isStone},         {ItemType::luckyflower, &InstanceItem::isClover},
                          {ItemType::bomb, &InstanceItem::isBoom},           {ItemType::clock, &InstanceItem::isClock},
                          {ItemType::spinack, &InstanceItem::isSpinach},     {ItemType::magnet, &InstanceItem::isMagnet},
                          {ItemType::diamond, &InstanceItem::isDiamond},     {ItemType::snowmagic, &InstanceItem::isSnow},
                          {ItemType::superclaw, &InstanceItem::isSuperClawItem}};
    ShopItemControl& shop = enterMenu(30);
    // The slot is filled by hand instead of by buying, so a visit's choice of offers plays no
    // part. It is the middle one, with the slots around it empty.
    ItemInGame& slot = *shop.ListItemSelected[1];
    for (const Case& c : cases) {
        // The flags are static and are cleared in each round, so that a flag from the round before
        // cannot pass for this one.
        InstanceItem::resetItem();
        ItemManager::num = 2;
        slot.itemType = c.type;
        slot.Show();
        shop.SaveItemsBuy();
        // Checks all nine flags, so a kind that also sets another one's flag fails too.
        for (const Case& other : cases) EXPECT_EQ(*other.flag, other.type == c.type) << static_cast<int>(c.type);
        // Dynamite is also a count: a bomb raises num from 2 to 3, and the other kinds leave it at
        // 2.
        EXPECT_EQ(ItemManager::num, c.type == ItemType::bomb ? 3 : 2);
    }
    // A slot not shown counts for nothing.
    InstanceItem::resetItem();
    // The slot still carries the last kind of the loop, superclaw. Only being hidden keeps it from
    // counting.
    slot.Hide();
    shop.SaveItemsBuy();
    EXPECT_FALSE(InstanceItem::isSuperClawItem);
}

TEST_F(ShopTest, PlayingTurnsTheBagIntoPowerUpsAndStoresTheExtraDynamite)
{
    PlayerPrefs::SetInt("NumBoom", 4);
    // At level 10 four kinds are unlocked and four are shown, so bomb and clock are on the shelf
    // at every visit.
    ShopItemControl& shop = enterMenu(10, 5000);
    ItemInGame& bomb = offerOf(shop, ItemType::bomb);
    // Both prices are added up before anything is taken, because offerOf no longer finds an offer
    // once it has gone to the bag.
    const int spent = bomb.value + offerOf(shop, ItemType::clock).value;
    bomb.SelectItem();
    offerOf(shop, ItemType::clock).SelectItem();
    ASSERT_EQ(shop.CountItemSelected, 2);

    the<MainMenuControl>().PlayGameClick();
    EXPECT_TRUE(InstanceItem::isBoom);
    EXPECT_TRUE(InstanceItem::isClock);
    EXPECT_FALSE(InstanceItem::isStone);
    EXPECT_EQ(ItemManager::num, 5);
    // The four sticks in stock and the one bought make 5, in memory and in the preferences alike.
    EXPECT_EQ(PlayerPrefs::GetInt("NumBoom"), 5);
    // The checkpoint keeps the money after the shop and the stock before the new dynamite.
    EXPECT_EQ(PlayerPrefs::GetInt("MocScore10"), 5000 - spent);
    // The checkpoint's keys end in the level number, here 10. This one holds 4 where NumBoom
    // already holds 5.
    EXPECT_EQ(PlayerPrefs::GetInt("NumBoom10"), 4);
    EXPECT_EQ(Player::Score, 5000 - spent);
    frames(1);
    EXPECT_EQ(world->sceneName(), "Target");
}

TEST_F(ShopTest, LeavingWithoutPlayingUndoesTheSpending)
{
    ShopItemControl& shop = enterMenu(5, 900);
    offers(shop).front()->SelectItem();
    ASSERT_LT(Player::Score, 900);
    // The scene is loaded directly and not through enterMenu, which would write the 900 itself and
    // make the check below prove nothing.
    load("NewMainMenu");
    EXPECT_EQ(Player::Score, 900);
    // The shop is fetched anew, since the reference from above belongs to the scene that was left.
    EXPECT_EQ(the<ShopItemControl>().CountItemSelected, 0);
    EXPECT_TRUE(bag(the<ShopItemControl>()).empty());
}

TEST_F(ShopTest, TheGemShopOpensFromTheMenuAndClosesOnItsOwnCover)
{
    // Two different menu buttons open the same popup, so the steps run once for each through a
    // pointer to the method.
    for (auto open : {&MainMenuControl::PlusDiamondClick, &MainMenuControl::ShopClick}) {
        enterMenu(3);
        ShopIapControl& popup = gemShop();
        ASSERT_FALSE(popup.gameObject().activeSelf());
        (the<MainMenuControl>().*open)();
        // 0.4 seconds outlast the opening, so the cover has its final alpha and the popup its full
        // scale.
        seconds(0.4);
        EXPECT_TRUE(popup.gameObject().activeSelf());
        EXPECT_TRUE(popup.mask->gameObject().activeSelf());
        EXPECT_NEAR(popup.mask->alpha(), 144.0f / 255.0f, 1e-3f);
        EXPECT_FLOAT_EQ(popup.obj->transform().localScale().x, 1.0f);
        // The gem shop darkens the menu with a cover of its own; the shared one must stay off.
        EXPECT_FALSE(PopupsControl::Instance()->Mask->activeSelf());

        popup.CloseClick();
        seconds(0.4);
        EXPECT_FALSE(popup.gameObject().activeSelf());
        EXPECT_FALSE(popup.mask->gameObject().activeSelf());
    }
}

TEST_F(ShopTest, AVideoInTheGemShopGivesThreeGemsOnceItCloses)
{
    // Stored before enterMenu, which reads it into Player.
    PlayerPrefs::SetFloat("Diamond", 6);
    enterMenu(3);
    the<MainMenuControl>().PlusDiamondClick();
    ShopIapControl& popup = gemShop();

    // No video can be shown here: the click only logs the failure, and the gems stay at 6.
    popup.ViewVideoAdsClick();
    frames(2);
    EXPECT_TRUE(logged("[Checkpoint20190928]ShowRewardedvideo failed"));
    EXPECT_EQ(Player::GetDiamond(), 6);

    // The reward and the closing arrive as two separate calls. The first only records that a
    // reward is due, so the gems stay at 6 until the second adds three and makes 9.
    popup.HandleRewardVideo();
    frames(1);
    EXPECT_EQ(Player::Diamond, 6);
    popup.HandleRewardClosed();
    frames(1);
    EXPECT_EQ(Player::Diamond, 9);
    EXPECT_EQ(Player::GetDiamond(), 9);
    EXPECT_EQ(world->find("txtDiamond")->getComponent<engine::Text>()->text(), "9");
    EXPECT_TRUE(popup.gameObject().activeSelf());

    // Closed without a reward: nothing.
    popup.HandleRewardClosed();
    // The first closing used up the reward, so another closing without a new one must pay nothing.
    frames(2);
    EXPECT_EQ(Player::Diamond, 9);
}

} // namespace
