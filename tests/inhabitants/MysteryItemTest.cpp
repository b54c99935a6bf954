/*
 * Follows an item out of a bag from the cart to the dynamite button. It first grows in place, then
 * flies and shrinks, and on arrival is destroyed and, if it is dynamite, added to the stock. The
 * bag number in Hook::indexBag decides which it is, so pickup() sets that before adding the
 * component. ItemManager::num, GamePlayControl::isNemBom and the saved "NumBoom" are shared state
 * that the tests set or clear around each case.
 */
#include "tests/round/RoundFixture.h"

#include "inhabitants/ItemManager.h"
#include "inhabitants/mysteryItem.h"
#include "round/GamePlayManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace {

class MysteryItemTest : public RoundFixture {
protected:
    // The item out of a bag, as the hook makes it at the cart.
    engine::Ref<engine::GameObject> pickup(int bag, glm::vec2 at = {0.1f, 1.6f})
    {
        Hook::indexBag = bag;
        engine::GameObject* o = world->instantiate(bag == 6 ? "items/BoomItemActive" : "items/SpinachItem", {at, 0});
        EXPECT_NE(o, nullptr);
        o->addComponent<mysteryItem>();
        // The component joins an object that has already been made, so it is awakened by hand.
        world->awaken(*o);
        return o;
    }
};

TEST_F(MysteryItemTest, ThePickUpGrowsThenFliesToTheDynamiteButton)
{
    loadLevel(3);
    frames(1);
    const engine::Ref<engine::GameObject> o = pickup(6);
    auto* item = o->getComponent<mysteryItem>();
    frames(1);
    // The dynamite resource comes with a BoomController of its own, which must be gone after the
    // first frame.
    for (const auto& c : o->components())
        EXPECT_NE(engine::ComponentRegistry::nameOf(*c), "BoomController") << "a pick-up is not thrown";
    EXPECT_EQ(item->des, glm::vec3(2.1f, 2.0f, 0));
    const glm::vec3 start = o->transform().position();
    // The static move flag marks the change from growing to flying.
    ASSERT_TRUE(stepUntil([] { return mysteryItem::move; }, 1.0));
    const float grown = o->transform().localScale().x;
    EXPECT_GE(grown, 1.5f);
    EXPECT_EQ(o->transform().position(), start) << "it grows where it appeared";
    frames(1);
    EXPECT_NE(o->transform().position(), start);
    EXPECT_LT(o->transform().localScale().x, grown) << "and shrinks on its way";
    ASSERT_TRUE(stepUntil([&] { return !o; }, 2.0));
}

TEST_F(MysteryItemTest, OnlyDynamiteJoinsTheStockOnArrival)
{
    struct Case {
        int bag;
        int stock;
        bool throwing; // a dynamite in flight, or the flag the last one left
        int stockAfter;
        bool throwingAfter;
    };
    // Dynamite raises the stock by one in each case. The throwing flag is cleared only when the
    // stock was empty: from 0 it ends false, from 2 it stays true.
    const Case cases[] = {
        {6, 0, true, 1, false}, // the first dynamite since the last went off
        {6, 2, true, 3, true},
        {6, 0, false, 1, false},
        {5, 2, true, 2, true},  // spinach adds nothing
        {5, 0, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "bag " << c.bag << ", stock " << c.stock);
        loadLevel();
        frames(1);
        // Set after the level has loaded and run a frame, so loading cannot overwrite the case's
        // values.
        ItemManager::num = c.stock;
        GamePlayControl::isNemBom = c.throwing;
        const engine::Ref<engine::GameObject> o = pickup(c.bag);
        glm::vec3 last{0.0f};
        for (int i = 0; i < 3 / dt && o; ++i) {
            ASSERT_EQ(ItemManager::num, c.stock) << "nothing is added before it arrives";
            // Keeps the last position before the item vanishes, as it cannot be read afterwards.
            last = o->transform().position();
            frames(1);
        }
        EXPECT_FALSE(o);
        // The flight goes up and to the right from (0.1, 1.6), so the item was still short of the
        // button on both axes in its last frame.
        EXPECT_TRUE(last.x < 2.1f && last.y < 2.0f) << "it went on arrival";
        EXPECT_EQ(ItemManager::num, c.stockAfter);
        // The default of -1 shows that spinach does not write the key at all.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("NumBoom", -1), c.bag == 6 ? c.stockAfter : -1);
        EXPECT_EQ(GamePlayControl::isNemBom, c.throwingAfter);
        if (c.bag == 6) {
            const GamePlayManager& hud = *session().gamePlayManager;
            EXPECT_TRUE(hud.objBoom->activeSelf());
            EXPECT_EQ(hud.txtNumBoom->text(), "X " + std::to_string(c.stockAfter));
        }
        // Otherwise the saved number would still be there in the next case.
        engine::PlayerPrefs::DeleteKey("NumBoom");
    }
}

TEST_F(MysteryItemTest, ThePickUpFliesHigherWithTheHigherCart)
{
    // Levels are taken from both sides of the changes at 30/31, 60/61 and 85/86; the later ones
    // are single samples.
    const std::pair<int, float> heights[] = {{1, 2.0f},  {30, 2.0f},  {31, 2.14f}, {60, 2.14f}, {61, 2.0f},
                                             {85, 2.0f}, {86, 2.14f}, {115, 2.0f}, {141, 2.14f}};
    for (const auto& [level, y] : heights) EXPECT_EQ(mysteryItem::destination(level), glm::vec3(2.1f, y, 0)) << level;
}

TEST_F(MysteryItemTest, WithoutALevelSessionTheStockStillGrows)
{
    // No level is loaded here, so the item must manage without a session or its display.
    const engine::Ref<engine::GameObject> o = pickup(6);
    ASSERT_TRUE(stepUntil([&] { return !o; }, 3.0));
    EXPECT_EQ(ItemManager::num, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NumBoom"), 1);
}

} // namespace
