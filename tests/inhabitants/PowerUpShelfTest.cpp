/*
 * Checks the shop shelf: how many kinds a level offers, which items are put out and at what price,
 * and how they move with the shelf. shelf() sets the player's level and awakens an object with a
 * body, a spring and an InstanceItem, which fills the static InstanceItem::temp while waking.
 * shown() collects the filled slots from there, and kindOf() turns an item's name back into its
 * index in ItemPrices. Prices are read from PlayerPrefs under the item's key and compared with
 * that item's price table.
 */
#include "tests/support/WorldFixture.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "inhabitants/InstanceItem.h"
#include "inhabitants/ItemPrices.h"
#include "profile/Player.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

// Serves both as the place where the shelf is built and as the base for the expected item
// positions.
const glm::vec3 kShelfAt{2.006958f, 4.2f, 0.0f};

class PowerUpShelfTest : public WorldFixture {
protected:
    // The legacy shop's shelf on its spring, at the given level.
    engine::GameObject* shelf(int level)
    {
        // The level has to be set before awaken below, because the offer is made while the shelf
        // wakes up.
        Player::LevelCurent = level;
        engine::GameObject* o = world->createObject("shelf");
        o->transform().setPosition(kShelfAt);
        o->addComponent<engine::Rigidbody2D>();
        o->addComponent<engine::SpringJoint2D>();
        o->addComponent<InstanceItem>();
        world->awaken(*o);
        return o;
    }

    static std::vector<engine::GameObject*> shown()
    {
        std::vector<engine::GameObject*> items;
        // Slots can be empty and are skipped. The returned raw pointers are good only until the
        // items are destroyed.
        for (const auto& slot : InstanceItem::temp) {
            if (slot) items.push_back(slot.get());
        }
        return items;
    }

    // The kind of a shelf item, by its name "<price key>(Clone)".
    static int kindOf(const engine::GameObject& item)
    {
        // For example, "StoneItem(Clone)" matches the key "StoneItem". A name that fits no key
        // gives -1, which must not be used as a table index.
        for (int index = 0; index < ItemPrices::count; ++index) {
            if (item.name() == ItemPrices::priceKey(index) + "(Clone)") return index;
        }
        return -1;
    }
};

TEST_F(PowerUpShelfTest, MoreKindsAreOfferedAsThePlayerGetsFurther)
{
    // Pairs of level and number of kinds, chosen around the steps: level 2 still offers 1 kind and
    // level 3 offers 2, level 29 offers 8 and level 30 offers 9.
    const std::pair<int, int> sizes[] = {{0, 1},  {1, 1},  {2, 1},  {3, 2},  {4, 2},  {5, 3},  {7, 3},  {8, 4},  {10, 4}, {11, 5},
                                         {14, 5}, {15, 6}, {17, 6}, {18, 7}, {25, 7}, {26, 8}, {29, 8}, {30, 9}, {99, 9}};
    for (const auto& [level, kinds] : sizes) EXPECT_EQ(InstanceItem::offerSize(level), kinds) << "level " << level;
}

TEST_F(PowerUpShelfTest, AtLevelOneTheShelfOffersOnlyRockPolishWater)
{
    // Both flags are raised beforehand, so the check below proves that the shelf clears them and
    // not that they happened to be off.
    InstanceItem::isStone = InstanceItem::isSnow = true;
    shelf(1);
    EXPECT_FALSE(InstanceItem::isStone || InstanceItem::isSnow) << "a new shelf starts with nothing bought";
    EXPECT_EQ(InstanceItem::currentNumberItem, 1);
    ASSERT_EQ(shown().size(), 1u);
    engine::GameObject& stone = *InstanceItem::temp[0];
    EXPECT_EQ(stone.name(), "StoneItem(Clone)");
    // The item hangs at about (1.007, 3.75): 2.006958 - 1 and 4.2 - 0.45.
    EXPECT_EQ(stone.transform().position(), kShelfAt + glm::vec3(-1, -0.45f, 0));

    const std::vector<int>& prices = ItemPrices::table(0);
    const int price = engine::PlayerPrefs::GetInt("StoneItem");
    EXPECT_NE(std::find(prices.begin(), prices.end(), price), prices.end());
    // The price is shown in digits centred under the item's picture, never over it.
    const auto& children = stone.transform().children();
    // The price label is the child whose name is the number itself, so a price of 120 is looked
    // for as "120"; its own children are the single digits.
    auto label = std::find_if(children.begin(), children.end(),
                              [&](engine::Transform* c) { return c->gameObject().name() == std::to_string(price); });
    ASSERT_NE(label, children.end());
    const auto& digits = (*label)->children();
    ASSERT_FALSE(digits.empty());
    const float picture = 0.28f; // half of the 0.56 picture
    const float digit = 0.13f;   // half of a 0.26 digit
    // The picture's lower edge is at 3.75 - 0.28 = 3.47, so the centre of a digit has to lie below
    // 3.47 - 0.13 = 3.34.
    for (engine::Transform* d : digits) EXPECT_LT(d->position().y + digit, stone.transform().position().y - picture);
    // The midpoint between the first and last digit is the middle of the number, whatever its
    // length.
    EXPECT_NEAR((digits.front()->position().x + digits.back()->position().x) * 0.5f, stone.transform().position().x, 1e-4);
}

TEST_F(PowerUpShelfTest, FromLevelThirtySixDifferentKindsFillEverySlotInItemOrder)
{
    std::set<int> seen;
    for (int visit = 0; visit < 4; ++visit) {
        SCOPED_TRACE(visit);
        engine::GameObject* o = shelf(30);
        // Nine kinds are on offer at level 30, but the shelf has only six slots, so each visit
        // shows a selection.
        EXPECT_EQ(InstanceItem::currentNumberItem, 6);
        const std::vector<engine::GameObject*> items = shown();
        ASSERT_EQ(items.size(), 6u);
        std::vector<int> kinds;
        for (engine::GameObject* item : items) kinds.push_back(kindOf(*item));
        EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end()));
        // adjacent_find sees only equal neighbours, so it rules out duplicates just because the
        // list is sorted.
        EXPECT_EQ(std::adjacent_find(kinds.begin(), kinds.end()), kinds.end()) << "no kind twice";
        for (int kind : kinds) {
            // Stops at an unknown name before its -1 is used to look up a table.
            ASSERT_GE(kind, 0);
            const std::vector<int>& prices = ItemPrices::table(kind);
            EXPECT_NE(std::find(prices.begin(), prices.end(), engine::PlayerPrefs::GetInt(ItemPrices::priceKey(kind))), prices.end());
            seen.insert(kind);
        }
        world->destroy(o);
        for (engine::GameObject* item : items) world->destroy(item);
        frames(1);
    }
    // A single visit can add at most six kinds, so more than six proves that at least two visits
    // differed.
    EXPECT_GT(seen.size(), 6u) << "the choice changes from visit to visit";
}

TEST_F(PowerUpShelfTest, TheItemsMoveWithTheShelfUntilItSettles)
{
    engine::GameObject* o = shelf(12);
    frames(1);
    for (engine::GameObject* item : shown()) EXPECT_EQ(item->transform().parent(), &o->transform());
    // With the frame above this makes 101 frames, about 1.68 s; the ten that follow bring it to
    // 111, or 1.85 s. The spring and the body must be removed in between.
    frames(100); // 1.67 s
    EXPECT_NE(o->getComponent<engine::SpringJoint2D>(), nullptr) << "still bouncing";
    frames(10);
    EXPECT_EQ(o->getComponent<engine::SpringJoint2D>(), nullptr);
    EXPECT_EQ(o->getComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_TRUE(o->getComponent<InstanceItem>()->ok);

    // Passing false lets go of the items, which then stand in the world without a parent.
    o->getComponent<InstanceItem>()->setParent(false);
    for (engine::GameObject* item : shown()) EXPECT_EQ(item->transform().parent(), nullptr);
}

TEST(PowerUpPriceTest, EachDrawnPriceComesFromTheItemsOwnTable)
{
    for (int index = 0; index < ItemPrices::count; ++index) {
        const std::vector<int>& prices = ItemPrices::table(index);
        std::set<int> drawn;
        // Comparing whole sets checks two things: nothing outside the table is drawn, and every
        // entry comes up. With ten equally likely prices, the chance that 400 draws miss a given
        // one is 0.9 to the power 400, about 5e-19.
        for (int n = 0; n < 400; ++n) drawn.insert(ItemPrices::draw(index));
        EXPECT_EQ(drawn, std::set<int>(prices.begin(), prices.end())) << ItemPrices::priceKey(index);
    }
}

} // namespace
