/*
 * Drives the legacy shop scene with simulated presses and checks what a purchase, a refund, a
 * blocked press or a scene change leaves behind. The shop keeps its state in static fields and in
 * PlayerPrefs, so a test sets the level and money first, loads the scene, then writes the price of
 * the item it is about to press. A bought item stands in one of three cart slots as a copy with
 * the same name, which is why shelf items are found by name but cart copies by position. Text is
 * checked through the draw queue, one frame at a time.
 */
#include "tests/frontend/FlowFixture.h"

#include "engine/input/Input.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/SpriteRenderer.h"
#include "inhabitants/InstanceItem.h"
#include "inhabitants/ItemManager.h"
#include "legacy/ShopPlayToGame.h"
#include "legacy/TimeScript.h"
#include "legacy/handbookButton.h"
#include "legacy/itemController.h"
#include "legacy/shopScript.h"
#include "profile/Player.h"
#include "services/AdBanner.h"
#include "services/AdService.h"
#include "services/GoogleAdmob.h"

#include <algorithm>

namespace {

using engine::PlayerPrefs;

// The legacy shop on level 15, whose shelf shows exactly the first six kinds of item.
class LegacyShopTest : public FlowFixture {
protected:
    // Level and money are set before the scene loads, so the shop's start code already sees them.
    // A test that has to differ in other static state, such as the dynamite stock, sets that
    // before calling this.
    void openShop(std::int64_t money, int level = 15)
    {
        Player::LevelCurent = level;
        // Both money fields start equal, because the purchase and refund tests expect them to
        // change together.
        Player::Score = Player::ScoreNew = money;
        load(shopScript::sceneName);
        seconds(2.0); // the shelf has stopped bouncing
    }

    // The name alone does not tell shelf from cart: a cart copy is called "MagnetItem(Clone)" too.
    // Use inSlot for an item that has been bought.
    engine::GameObject* item(const std::string& name) { return world->find(name + "(Clone)"); }
    // The shelf's item of this kind, at a known price.
    engine::GameObject* onShelf(const std::string& name, int price)
    {
        // The price key is the bare name, without the "(Clone)" the object carries. It is written
        // after the shop has opened, so the tests count on the price being read later than the
        // scene's start.
        PlayerPrefs::SetInt(name, price);
        return item(name);
    }

    // Press and release fall in separate frames, so the game sees the button go down and then up.
    // The position is read before the press, since the object may be moved or removed by it.
    void tap(engine::GameObject* object)
    {
        // A failed ASSERT leaves only this helper: the calling test is marked as failed but runs
        // on.
        ASSERT_NE(object, nullptr);
        engine::Input::press(glm::vec2(object->transform().position()));
        frames(1);
        engine::Input::release();
        frames(1);
    }
    // The same two-frame press at a fixed world point, for a target the test holds no object for.
    void tapAt(glm::vec2 at)
    {
        engine::Input::press(at);
        frames(1);
        engine::Input::release();
        frames(1);
    }

    // The cart copy standing in a slot, if any.
    engine::GameObject* inSlot(int slot)
    {
        // The slot indexes posItemCart directly, so it must be 0, 1 or 2. The distance takes in z
        // as well as x and y, and objects without an itemController are passed over even if they
        // stand on the same spot.
        for (engine::GameObject* o : world->activeObjects()) {
            if (o->getComponent<itemController>() == nullptr) continue;
            if (glm::distance(o->transform().position(), itemController::posItemCart[slot]) < 1e-4f) return o;
        }
        return nullptr;
    }

    // Looks for a whole text, not a part of one. Each call runs a frame, so it also moves game
    // time on a little.
    bool drawn(const std::string& text)
    {
        // Without this, a text drawn in an earlier frame would still be found after it had gone
        // from the screen.
        engine::DrawQueue::clear();
        frames(1);
        const auto& texts = engine::DrawQueue::texts();
        return std::any_of(texts.begin(), texts.end(), [&](const engine::TextDraw& t) { return t.text == text; });
    }
};

// The static fields are first filled with leftovers of an earlier visit; on their default values
// the resets below would prove nothing.
TEST_F(LegacyShopTest, OpeningTheShopEmptiesTheCartAndShowsTheMoney)
{
    InstanceItem::isClock = true;
    itemController::indexCart = {true, true, false};
    shopScript::NumItemChoose = 2;
    TimeScript::questionGoMenu = true;
    openShop(1234567);

    EXPECT_FALSE(InstanceItem::isClock);
    EXPECT_EQ(itemController::indexCart, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(shopScript::NumItemChoose, 0);
    EXPECT_FALSE(TimeScript::questionGoMenu);
    EXPECT_TRUE(TimeScript::legacyFrontEnd);
    EXPECT_TRUE(logged("analytics screen: Shop Screen"));
    EXPECT_NE(world->find("matgia(Clone)"), nullptr);
    EXPECT_EQ(InstanceItem::currentNumberItem, 6);
    EXPECT_TRUE(drawn("1,234,567"));
}

TEST_F(LegacyShopTest, TheShopHidesTheLegacyBanner)
{
    GoogleAdmob::RequestBanner();
    AdService::answerLoads(AdKind::Banner, true);
    AdService::waitUntilIdle();
    // If the banner had never been shown, the check after opening the shop would pass for the
    // wrong reason.
    ASSERT_TRUE(GoogleAdmob::bannerView->visible());
    openShop(0);
    EXPECT_FALSE(GoogleAdmob::bannerView->visible());
    // The banner view is static and would outlive this test, so it is dropped here, before the ad
    // service is reset.
    GoogleAdmob::bannerView.reset();
    AdService::reset();
}

// Covers both sides of the price: 284 against 285 is refused and costs nothing, 285 against 285 is
// accepted and leaves exactly 0.
TEST_F(LegacyShopTest, MoneyEqualToThePriceBuysOneLessShowsNotEnoughMoneyForTwoSeconds)
{
    openShop(284);
    engine::GameObject* magnet = onShelf("MagnetItem", 285);
    // Noted before any purchase, because buying stores this place under "MagnetItemPos" for the
    // way back.
    const glm::vec3 shelfPlace = magnet->transform().position();
    tap(magnet);
    EXPECT_FALSE(InstanceItem::isMagnet);
    EXPECT_EQ(Player::Score, 284);
    EXPECT_TRUE(drawn("Not enough money"));
    seconds(1.5);
    EXPECT_TRUE(drawn("Not enough money"));
    // With the 1.5 seconds before, this makes 2.1, just past the two seconds the notice stays.
    seconds(0.6);
    EXPECT_FALSE(drawn("Not enough money"));

    // The money is raised in the open shop, so the same shelf item that was refused is now pressed
    // again.
    Player::Score = Player::ScoreNew = 285;
    tap(item("MagnetItem"));
    EXPECT_TRUE(InstanceItem::isMagnet);
    EXPECT_EQ(Player::Score, 0);
    EXPECT_EQ(Player::ScoreNew, 0);
    EXPECT_EQ(shopScript::NumItemChoose, 1);
    EXPECT_EQ(itemController::indexCart, (std::array<bool, 3>{true, false, false}));
    engine::GameObject* copy = inSlot(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "MagnetItem(Clone)");
    EXPECT_EQ(copy->transform().localScale(), glm::vec3(0.6f, 0.6f, 1.0f));
    glm::vec2 stored{0.0f};
    // The stored text is parsed back and compared with a tolerance, so the check does not hang on
    // how many decimals were written.
    ASSERT_TRUE(itemController::ParsePosition(PlayerPrefs::GetString("MagnetItemPos"), stored));
    EXPECT_NEAR(stored.x, shelfPlace.x, 1e-5);
    EXPECT_NEAR(stored.y, shelfPlace.y, 1e-5);
}

TEST_F(LegacyShopTest, TakingAnItemBackRefundsHalfItsPriceAndPutsItBackOnTheShelf)
{
    openShop(1000);
    engine::GameObject* magnet = onShelf("MagnetItem", 285);
    const glm::vec3 shelfPlace = magnet->transform().position();
    tap(magnet);
    tap(inSlot(0));

    // Half of 285 is 142.5 and the refund drops the fraction: 1000 - 285 + 142 = 857, which is
    // 1000 - 143.
    EXPECT_EQ(Player::Score, 1000 - 143);
    EXPECT_EQ(Player::ScoreNew, 1000 - 143);
    EXPECT_FALSE(InstanceItem::isMagnet);
    EXPECT_EQ(shopScript::NumItemChoose, 0);
    EXPECT_EQ(itemController::indexCart, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(inSlot(0), nullptr);
    // The slot has just been found empty, so this name can no longer mean the cart copy.
    engine::GameObject* back = item("MagnetItem");
    ASSERT_NE(back, nullptr);
    EXPECT_NEAR(glm::distance(back->transform().position(), shelfPlace), 0.0f, 1e-4);
    const auto& children = back->transform().children();
    // The price label is a child named after the price itself, with its digits as children of its
    // own.
    auto label = std::find_if(children.begin(), children.end(), [](engine::Transform* c) { return c->gameObject().name() == "285"; });
    ASSERT_NE(label, children.end()) << "its price is shown again";
    // Under the picture (0.56 high), not over it.
    for (engine::Transform* digit : (*label)->children()) EXPECT_LT(digit->position().y + 0.13f, shelfPlace.y - 0.28f);
    // A price of three digits has its second digit in the middle, so that digit must share the
    // item's x. A price with an even number of digits would not fit this check.
    EXPECT_NEAR((*label)->children()[1]->position().x, shelfPlace.x, 1e-4) << "centred under it";
}

TEST_F(LegacyShopTest, AFourthPurchaseOnlyShowsTheFullCartNotice)
{
    openShop(10000);
    for (const char* name : {"StoneItem", "CloverItem", "ClockItem"}) tap(onShelf(name, 100));
    // The fourth purchase tests the full cart only if all three before it went through.
    ASSERT_EQ(shopScript::NumItemChoose, 3);
    tap(onShelf("SpinachItem", 100));

    EXPECT_FALSE(InstanceItem::isSpinach);
    // Three items at 100 each are paid for, the refused fourth is not.
    EXPECT_EQ(Player::Score, 10000 - 300);
    EXPECT_NE(item("SpinachItem"), nullptr) << "still on the shelf";
    EXPECT_EQ(shopScript::NumItemChoose, 3);
    EXPECT_NE(world->find("fullslot(Clone)"), nullptr);
    EXPECT_EQ(world->find("matgia(Clone)"), nullptr) << "the notice takes the price hint's place";
    seconds(3.5);
    EXPECT_EQ(world->find("fullslot(Clone)"), nullptr) << "it has faded away";
}

// Slots fill in order, so the second purchase stands in slot 1. Taking it back leaves a gap
// instead of moving the third item up, and the next purchase has to land in that gap.
TEST_F(LegacyShopTest, TheFreedMiddleSlotIsFilledBeforeAnyOther)
{
    openShop(10000);
    for (const char* name : {"StoneItem", "CloverItem", "ClockItem"}) tap(onShelf(name, 100));
    ASSERT_NE(inSlot(1), nullptr);
    EXPECT_EQ(inSlot(1)->name(), "CloverItem(Clone)");
    tap(inSlot(1));
    EXPECT_EQ(itemController::indexCart, (std::array<bool, 3>{true, false, true}));
    tap(onShelf("SpinachItem", 100));
    ASSERT_NE(inSlot(1), nullptr);
    EXPECT_EQ(inSlot(1)->name(), "SpinachItem(Clone)");
    EXPECT_EQ(itemController::indexCart, (std::array<bool, 3>{true, true, true}));
}

TEST_F(LegacyShopTest, ABombBoughtOrTakenBackChangesTheStoredDynamiteStock)
{
    // Set before the shop opens, so the 3 expected below also shows that opening leaves the stock
    // alone.
    ItemManager::num = 2;
    openShop(1000);
    tap(onShelf("BoomItem", 60));
    EXPECT_TRUE(InstanceItem::isBoom);
    EXPECT_EQ(ItemManager::num, 3);
    // The stored count has to follow the static one in both directions: 2, then 3 when bought,
    // then 2 again when taken back.
    EXPECT_EQ(PlayerPrefs::GetInt("NumBoom"), 3);
    tap(inSlot(0));
    EXPECT_EQ(ItemManager::num, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("NumBoom"), 2);
    EXPECT_EQ(Player::Score, 1000 - 60 + 30);
}

TEST_F(LegacyShopTest, PressesWaitWhileAQuestionOrTheHandbookIsOpen)
{
    openShop(1000);
    // The flags are raised one at a time, so each must block the press by itself. Each is lowered
    // again before the next round, or it would hide whether the next one works.
    for (bool* open : {&TimeScript::questionGoMenu, &shopScript::handbook, &shopScript::play}) {
        *open = true;
        tap(onShelf("StoneItem", 10));
        EXPECT_FALSE(InstanceItem::isStone);
        EXPECT_EQ(Player::Score, 1000);
        *open = false;
    }
}

TEST_F(LegacyShopTest, AnUnreadableShelfPlaceIsReportedAndTheRefundStillMade)
{
    openShop(1000);
    tap(onShelf("StoneItem", 40));
    // The place is spoiled between purchase and refund: its second half is no number. The refund
    // of 20 must not depend on it.
    PlayerPrefs::SetString("StoneItemPos", "1.5;abc");
    // Empties the log, so that only what the refund reports is searched.
    engine::Log::takeRecent();
    tap(inSlot(0));
    EXPECT_TRUE(logged("\"StoneItemPos\" is \"1.5;abc\""));
    EXPECT_EQ(Player::Score, 1000 - 40 + 20);
    EXPECT_NE(item("StoneItem"), nullptr) << "the item can be bought again";
}

TEST_F(LegacyShopTest, AnObjectThatIsNoShelfItemIsRemovedWhenPressed)
{
    openShop(1000);
    engine::GameObject* stray = world->instantiate("items/StoneItem", {-3, -1, 0});
    // The object comes from the same resource as a real shelf item; only the new name keeps it
    // from matching a kind that can be bought.
    stray->setName("Pebble(Clone)");
    tap(stray);
    EXPECT_EQ(world->find("Pebble(Clone)"), nullptr);
    EXPECT_EQ(Player::Score, 1000);
}

// Needs no shop, since both functions are static. Parsing must refuse a missing half, a comma as
// the decimal sign and a third number, rather than take the part it can read.
TEST_F(LegacyShopTest, ShelfPlacesAreStoredAsTwoNumbersJoinedBySemicolon)
{
    EXPECT_EQ(itemController::FormatPosition({1.006958f, -0.45f}), "1.006958;-0.45");
    glm::vec2 at{0.0f};
    for (const char* bad : {"", "1.5", "1.5;", ";2", "1,5;2", "x;y", "1;2;3"}) EXPECT_FALSE(itemController::ParsePosition(bad, at)) << bad;
    ASSERT_TRUE(itemController::ParsePosition("3.006958;1.4799082", at));
    EXPECT_FLOAT_EQ(at.x, 3.006958f);
    EXPECT_FLOAT_EQ(at.y, 1.4799082f);
}

TEST_F(LegacyShopTest, TheBackKeyAsksOnceAboutGoingBackToTheMenu)
{
    openShop(1000);
    const auto questions = [this] {
        int n = 0;
        // Counts the active objects, because a find by name would not show that a second question
        // had been opened.
        for (engine::GameObject* o : world->activeObjects()) n += o->name() == "QuestionBackMenu(Clone)" ? 1 : 0;
        return n;
    };
    engine::Input::pressBack();
    frames(1);
    EXPECT_TRUE(TimeScript::questionGoMenu);
    EXPECT_EQ(questions(), 1);
    EXPECT_FALSE(drawn("1,000")) << "the money label makes way for the question";
    // The open question takes the next back key itself; the shop asks nothing more.
    engine::Input::pressBack();
    frames(2);
    // Zero or one is accepted here: the test rules out a second question, not what the open one
    // does with the key.
    EXPECT_LE(questions(), 1);
}

// A checkpoint is kept when the next level is a multiple of five: 4, 9 and 29 come before 5, 10
// and 30, while 5, 3, 30 and 60 get none. Of these levels, 3, 30 and 60 go to the chapter picture
// and the others to "Target".
TEST_F(LegacyShopTest, PlayingKeepsACheckpointBeforeEveryFifthLevelAndShowsChaptersFirst)
{
    struct Case {
        int level;
        bool checkpoint;
        const char* scene;
    };
    const Case cases[] = {{4, true, "Target"},  {9, true, "Target"}, {5, false, "Target"},
                          {3, false, "Chap"},   {29, true, "Target"}, {30, false, "Chap"}, {60, false, "Chap"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The stock is set anew in each round, as the checkpoint must store exactly this number.
        ItemManager::num = 4;
        openShop(2500, c.level);
        tapAt({2.85f, -1.85f});
        const std::string suffix = std::to_string(c.level);
        // The keys end in the level number, so a checkpoint from one round cannot pass for that of
        // another.
        EXPECT_EQ(PlayerPrefs::HasKey("MocScore" + suffix), c.checkpoint);
        if (c.checkpoint) {
            EXPECT_EQ(PlayerPrefs::GetInt("MocScore" + suffix), 2500);
            EXPECT_EQ(PlayerPrefs::GetInt("NumBoom" + suffix), 4);
        }
        EXPECT_EQ(world->sceneName(), c.scene);
    }
}

// The legacy shop's play button holds the same rule as the main menu's: a level whose file can't
// be laid out is not started, and no checkpoint is kept for it.
TEST_F(LegacyShopTest, PlayingALevelWhoseFileIsBrokenStaysInTheShop)
{
    // The text breaks off inside the layers array, so it fails as JSON before any level content is
    // looked at.
    useLayout(4, R"({"type": "map", "layers": [)");
    openShop(2500, 4);
    engine::Log::takeRecent();
    tapAt({2.85f, -1.85f});
    frames(1);
    // The lines are taken once and both messages are looked for in the same copy.
    const std::vector<std::string> lines = engine::Log::takeRecent();
    for (const char* told : {"lv4.tmj: not valid JSON", "toast: Level 4 can't be played"})
        EXPECT_TRUE(anyHolds(lines, told)) << told;
    EXPECT_EQ(world->sceneName(), shopScript::sceneName);
    EXPECT_FALSE(PlayerPrefs::HasKey("MocScore4"));
}

TEST_F(LegacyShopTest, TheHandbookButtonOpensTheHandbookOnceAndKeepsStillWhileItIsOpen)
{
    openShop(0);
    engine::GameObject* button = world->find("btHandbook");
    ASSERT_NE(button, nullptr);
    auto* picture = button->getComponent<engine::SpriteRenderer>();
    const std::string normal = picture->sprite;
    // The pointer handlers are called directly, so this part needs no simulated pointer.
    button->getComponent<handbookButton>()->OnMouseEnter();
    EXPECT_NE(picture->sprite, normal) << "it lights up under the pointer";
    button->getComponent<handbookButton>()->OnMouseExit();
    EXPECT_EQ(picture->sprite, normal);

    tap(button);
    EXPECT_TRUE(shopScript::handbook);
    ASSERT_NE(world->find("handbook(Clone)"), nullptr);
    // While it is open the pointer changes nothing on the button.
    const std::string whileOpen = picture->sprite;
    // The picture is compared with what it was just after opening, whichever sprite that is; both
    // handlers must leave it alone.
    button->getComponent<handbookButton>()->OnMouseExit();
    EXPECT_EQ(picture->sprite, whileOpen);
    button->getComponent<handbookButton>()->OnMouseEnter();
    EXPECT_EQ(picture->sprite, whileOpen);
    // The second press must not open another handbook, so the objects are counted rather than
    // looked up by name.
    tap(button);
    int handbooks = 0;
    for (engine::GameObject* o : world->activeObjects()) handbooks += o->name() == "handbook(Clone)" ? 1 : 0;
    EXPECT_EQ(handbooks, 1);
}

TEST_F(LegacyShopTest, ALevelStartingEmptiesTheCartSlots)
{
    itemController::indexCart = {true, true, true};
    // No frame runs between this and the check: the slots have to be emptied while the prefab is
    // being instantiated.
    engine::GameObject* holder = world->instantiate("prefabs/ItemManager", glm::vec3(0.0f));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(itemController::indexCart, (std::array<bool, 3>{false, false, false}));
}

} // namespace
