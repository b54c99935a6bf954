/*
 * Plays single throws of the hook in a small level and checks what is grabbed, how it hangs, what
 * is counted and when the player is paid. A test places an object under the hook, throws, waits
 * for the hook to turn back and then reads the static flags of Hook, wagonController,
 * GamePlayControl and Player. A grab swaps the level object for a copy hanging under the hook;
 * delivery at the cart adds to ScoreNew, and Score follows when the pop-up arrives. Since these
 * flags outlive an object, tests that loop over cases load the scene again after a throw.
 */
#include "tests/round/RoundFixture.h"

#include "inhabitants/InstanceItem.h"
#include "round/Money.h"
#include "round/gold.h"
#include "round/gold_left.h"

#include "engine/render/SpriteRenderer.h"

namespace {

class CaptureTest : public RoundFixture {
protected:
    // A level with one object straight under the hook, 0.8 below it, counted at the start.
    engine::GameObject* levelWith(const std::string& name, const std::string& tag)
    {
        loadLevel();
        engine::GameObject* o = item(name, tag, {0.0f, 0.8f});
        step(1.05);
        return o;
    }

    // Looked up on every call rather than stored, because loading a level makes a new hook.
    Hook& hook() { return *Hook::Instance; }

    // Destroyed objects go at the end of their frame: a Ref tells either way.
    static bool gone(const engine::Ref<engine::GameObject>& o) { return !o || o->destroyed(); }

    // True means that the hook has turned back within a second, not that it holds something: it
    // also turns back empty from explosives and wizards. Callers check goldDraged for the catch
    // itself.
    bool throwAndWaitForTheGrab()
    {
        launchStraightDown();
        return stepUntil([] { return wagonController::isDragUp; }, 1.0);
    }
};

// One row of the catalogue: the object to place and the traces its grab must leave. The name and
// the tag are separate because several objects share a tag, such as the gems under "diamond", and
// still hang at offsets of their own.
struct Kind {
    const char* name;
    const char* tag;
    // Points at the static flag the grab must raise; null when there is none to check.
    bool* flag;
    bool counted;
    int mood;      // -1: left as it was
    int pose;      // Hook::checkDrag after the grab
    glm::vec2 hangingOffset;
    const char* copyName;
};

TEST_F(CaptureTest, EveryKindOfTheCatalogueIsGrabbedAndHungUnderTheHook)
{
    const Kind kinds[] = {
        {"small-stone", "small-stone", &Hook::isSmallStone, true, 2, 2, {0, -0.303f}, "small-stone"},
        {"big-stone", "big-stone", &Hook::isBigStone, true, 2, 2, {-0.039f, -0.27f}, "big-stone"},
        {"small-gold", "small-gold", &Hook::is100, true, 0, 1, {0, -0.2f}, "small-gold"},
        {"small-gold_DW", "small-gold_DW", &Hook::is100, true, 0, 1, {0, -0.2f}, "small-gold_DW"},
        {"normal-gold", "normal-gold", &Hook::is250, true, 0, 1, {0, -0.29f}, "normal-gold"},
        {"big-gold", "big-gold", &Hook::is500, true, 1, 2, {0, -0.35f}, "big-gold"},
        {"gem2", "diamond", &Hook::isDiamond, true, 1, 1, {0, -0.237f}, "gem2"},
        {"gem_love", "diamond", &Hook::isDiamond, true, 1, 1, {0, -0.224f}, "gem_love"},
        {"pink-gem", "diamond", &Hook::isDiamond, true, 1, 1, {-0.02f, -0.205f}, "pink-gem"},
        {"green-gem", "diamond", &Hook::isDiamond, true, 1, 1, {0, -0.192f}, "green-gem"},
        {"bat_diamond", "diamond", &Hook::isDiamond, true, 1, 1, {0, -0.153f}, "bat_diamond"},
        {"mystery-bag", "mystery-bag", &Hook::isBag, true, -1, 1, {0, -0.2187f}, "mystery-bag"},
        {"bat", "money2", &Hook::is2, true, 0, 1, {0, -0.153f}, "bat(Clone)"},
        {"bone", "money2", &Hook::is2, true, 0, 1, {0, -0.205f}, "bone"},
        {"skull-dinosaurs", "money2", &Hook::is2, true, 0, 1, {-0.073f, -0.354f}, "skull-dinosaurs"},
        {"QuyBeo", "Untagged", nullptr, false, 0, 1, {0, -0.205f}, "QuyBeo"},
        {"angelItem", "Untagged", &Hook::is250, false, 0, 1, {0, -0.205f}, "angelItem"},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        Hook::state = 7; // a mood the grab must either set or leave
        // Held as a Ref because the grab destroys the level object, and a plain pointer couldn't
        // be asked about it afterwards.
        const engine::Ref<engine::GameObject> object = levelWith(k.name, k.tag);
        // Read after levelWith has let the level count its objects, so the difference below comes
        // from the grab alone.
        const int before = GamePlayControl::countItems;
        ASSERT_TRUE(throwAndWaitForTheGrab());

        engine::GameObject* copy = hook().goldDraged.get();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->name(), k.copyName);
        EXPECT_EQ(copy->tag(), k.tag);
        EXPECT_EQ(copy->transform().parent(), &hookObject()->transform());
        // The copy is a child of the hook, so its local position is the hanging offset, wherever
        // the hook has got to by now.
        const glm::vec3 hanging = copy->transform().localPosition();
        EXPECT_NEAR(hanging.x, k.hangingOffset.x, 1e-4f);
        EXPECT_NEAR(hanging.y, k.hangingOffset.y, 1e-4f);
        if (k.flag != nullptr) {
            EXPECT_TRUE(*k.flag);
        }
        EXPECT_EQ(GamePlayControl::countItems, before - (k.counted ? 1 : 0));
        // A row with -1, such as the mystery bag, must leave the 7 set above; small-stone must
        // turn it into 2.
        EXPECT_EQ(Hook::state, k.mood < 0 ? 7 : k.mood);
        EXPECT_EQ(Hook::checkDrag, k.pose);
        EXPECT_TRUE(gone(object)) << "the level object goes";
        const bool heart = std::string(k.name) == "angelItem";
        EXPECT_EQ(copy->getComponent<engine::Collider2D>()->isTrigger(), !heart) << "the heart's copy keeps its collider";
        EXPECT_TRUE(hookObject()->getComponent<engine::Collider2D>()->isTrigger());
        EXPECT_EQ(hookObject()->getComponent<engine::SpriteRenderer>()->sprite, "sprites/hook/hook_draged");
        // Only the heart raises this flag. It is lowered again once the heart has been brought
        // back.
        EXPECT_EQ(wagonController::DelayDraged, heart);
        world->loadSceneNow("round-level"); // leave the level for the next kind
    }
}

TEST_F(CaptureTest, TheCarriedNuggetKeepsTheLevelNuggetsMoney)
{
    engine::GameObject* nugget = levelWith("normal-gold", "normal-gold");
    // Differs from the 250 an untouched nugget of this kind pays, so a copy made with its default
    // value would be noticed.
    nugget->getComponent<StarForGold>()->setMoney(130); // what a fat devil left of it
    ASSERT_TRUE(throwAndWaitForTheGrab());
    EXPECT_EQ(hook().goldDraged->getComponent<StarForGold>()->getMoney(), 130);
}

TEST_F(CaptureTest, OnlyTheFirstObjectTouchedInAThrowIsGrabbed)
{
    loadLevel();
    const engine::Ref<engine::GameObject> first = item("small-gold", "small-gold", {0.0f, 0.8f});
    // Almost in the same place as the first, so the hook meets both in one throw. The second must
    // survive, stay in the count and leave its flag down.
    const engine::Ref<engine::GameObject> second = item("big-gold", "big-gold", {0.05f, 0.8f});
    step(1.05);
    const int before = GamePlayControl::countItems;
    ASSERT_TRUE(throwAndWaitForTheGrab());
    EXPECT_EQ(hook().goldDraged->name(), "small-gold");
    EXPECT_TRUE(gone(first));
    ASSERT_FALSE(gone(second));
    EXPECT_EQ(GamePlayControl::countItems, before - 1);
    EXPECT_TRUE(Hook::is100);
    EXPECT_FALSE(Hook::is500);
    EXPECT_TRUE(second->getComponent<engine::Collider2D>()->isTrigger()) << "the hook passed through it";
}

TEST_F(CaptureTest, TheThiefAndItsGoldFlyThroughTheHook)
{
    for (const char* name : {"QuyAnTrom", "gold_an_trom(Clone)"}) {
        SCOPED_TRACE(name);
        const engine::Ref<engine::GameObject> thief = levelWith(name, "Untagged");
        launchStraightDown();
        // Half a second takes the hook from above the object at 0.8 to below 0.5, so it has passed
        // right through. The thief's collider must stay solid, unlike that of a treasure missed
        // because the hook was already full.
        step(0.5);
        EXPECT_TRUE(wagonController::isDragDown) << "the throw goes on";
        EXPECT_LT(hookPosition().y, 0.5f);
        ASSERT_FALSE(gone(thief));
        EXPECT_FALSE(thief->getComponent<engine::Collider2D>()->isTrigger());
        EXPECT_FALSE(hook().goldDraged);
        world->loadSceneNow("round-level");
    }
}

TEST_F(CaptureTest, ExplosivesWizardsAndUnknownThingsSendTheHookBackEmpty)
{
    for (const char* name : {"boom", "bat_bom", "Dark_Wizard", "Dark_WizardLeft", "something-else"}) {
        SCOPED_TRACE(name);
        const engine::Ref<engine::GameObject> object = levelWith(name, "Untagged");
        ASSERT_TRUE(throwAndWaitForTheGrab());
        EXPECT_FALSE(hook().goldDraged);
        EXPECT_FALSE(Hook::openLight);
        // Explosives are used up by the touch, while wizards and unknown objects stay in the
        // level. In both cases the hook returns with nothing.
        const bool explosive = std::string(name) == "boom" || std::string(name) == "bat_bom";
        EXPECT_EQ(gone(object), explosive);
        // The empty hook has to finish its way back before the scene is replaced, which also shows
        // that it does come to rest.
        ASSERT_TRUE(stepUntil(atRest, 2.0));
        world->loadSceneNow("round-level");
    }
}

TEST_F(CaptureTest, AGuardedTreasureStopsCirclingAndCountsAsTaken)
{
    struct Case {
        const char* name;
        const char* tag;
        // Selects the component added to the treasure, gold_left or gold, and with it the counter
        // that may go down.
        bool left; // circling the left-hand wizard's ball
        bool counted;
    };
    const Case cases[] = {{"pink-gem", "diamond", false, true},
                          {"green-gem", "diamond", false, true},
                          {"pink-gem", "diamond", true, false}, // gems answer to the right-hand wizard only
                          {"small-gold_DW", "small-gold_DW", false, true},
                          {"small-gold_DW", "small-gold_DW", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.left ? " left" : " right"));
        loadLevel();
        // The ball sits on the treasure, so the circling leaves it in the hook's way.
        world->createObject("lightningBallBase")->transform().setPosition({0.0f, 0.8f, 0});
        engine::GameObject* treasure = item(c.name, c.tag, {0.0f, 0.8f});
        if (c.left) {
            treasure->addComponent<gold_left>();
        } else {
            treasure->addComponent<gold>();
        }
        // The circling component was added after the object was made, so it has to be woken before
        // time moves on.
        world->awaken(*treasure);
        // Both counters start at 3, set after waking so that nothing done there shifts them. A
        // small-gold_DW on the left brings gold_left::count to 2 and leaves gold::count at 3; a
        // gem on the left leaves both at 3.
        gold::count = gold_left::count = 3;
        step(1.05);
        ASSERT_TRUE(throwAndWaitForTheGrab());
        EXPECT_EQ(c.left ? gold_left::count : gold::count, c.counted ? 2 : 3);
        EXPECT_EQ(c.left ? gold::count : gold_left::count, 3);
        if (!c.counted) continue;
        engine::GameObject* copy = hook().goldDraged.get();
        const glm::vec3 hanging = copy->transform().localPosition();
        // The hook is on its way up during this time, but the offset is measured from the hook. It
        // would change only if the treasure were still circling.
        step(0.2);
        EXPECT_NEAR(glm::distance(copy->transform().localPosition(), hanging), 0.0f, 1e-5f) << "the carried treasure circles no more";
    }
}

TEST_F(CaptureTest, TheCatchIsDeliveredAtTheCartAndCreditedWhenItsPopUpArrives)
{
    levelWith("normal-gold", "normal-gold");
    ASSERT_TRUE(throwAndWaitForTheGrab());
    EXPECT_EQ(Player::ScoreNew, 0) << "nothing is credited before the delivery";
    // goldDraged becoming empty marks the delivery. ScoreNew must have risen by then, while Score
    // waits until the Money object has finished its flight and gone.
    ASSERT_TRUE(stepUntil([this] { return !hook().goldDraged; }, 3.0));
    EXPECT_EQ(Player::ScoreNew, 250);
    EXPECT_EQ(Player::Score, 0) << "the pop-up is still on its way";
    EXPECT_FALSE(Hook::is250) << "the flags are clear for the next throw";
    EXPECT_EQ(hookObject()->getComponent<engine::SpriteRenderer>()->sprite, "sprites/hook/hook_idle");
    ASSERT_NE(world->findObjectOfType<Money>(), nullptr);

    ASSERT_TRUE(stepUntil([this] { return world->findObjectOfType<Money>() == nullptr; }, 3.0));
    EXPECT_EQ(Player::Score, 250);
    EXPECT_FALSE(Player::isIncrease);
}

TEST_F(CaptureTest, ACatchReachingTheCartInTheLastSecondStaysOnTheHook)
{
    levelWith("small-gold", "small-gold");
    ASSERT_TRUE(throwAndWaitForTheGrab());
    // Set after the grab, so the hook is already on its way back with the nugget when the time
    // runs out.
    session().time = 0;
    ASSERT_TRUE(stepUntil(atRest, 3.0));
    // Two more frames after the hook has come to rest make sure that the credit is withheld and
    // not merely late.
    frames(2, dt);
    EXPECT_TRUE(hook().goldDraged);
    EXPECT_EQ(Player::ScoreNew, 0);
}

TEST_F(CaptureTest, TheAngelsHeartIsCarriedBackWithoutCreditAndBlocksTheNextThrow)
{
    levelWith("angelItem", "Untagged");
    ASSERT_TRUE(throwAndWaitForTheGrab());
    // The heart has a reel speed of its own, read while it is still being pulled up.
    EXPECT_FLOAT_EQ(wagonController::reelSpeed(), 0.85f);
    ASSERT_TRUE(stepUntil(atRest, 3.0));
    // The hook being at rest isn't enough: the heart is let go and the flags are cleared in the
    // frame after. is250, raised by the grab, must be down again without 250 having been paid.
    frames(1, dt);
    EXPECT_FALSE(wagonController::DelayDraged);
    EXPECT_FALSE(hook().goldDraged);
    EXPECT_EQ(Player::ScoreNew, 0);
    EXPECT_FALSE(Hook::is250);
}

TEST_F(CaptureTest, AMysteryBagWithLuckyCloverNeverGivesDynamite)
{
    loadLevel();
    // Placed far to the side because no throw is made: the loop puts the bag on the hook by hand
    // and calls addScore itself. No frame runs in between, so the same bag serves all 300 rounds.
    engine::GameObject* bag = item("mystery-bag", "mystery-bag", {3, -2});
    step(0.1);
    InstanceItem::isClover = true;
    int money = 0, spinach = 0;
    for (int i = 0; i < 300; ++i) {
        hook().goldDraged = bag;
        const std::int64_t before = Player::ScoreNew;
        hook().addScore();
        // The content is drawn at random, so one round proves little; 300 rounds without a single
        // 6 make it very unlikely that it can still come up.
        ASSERT_NE(Hook::indexBag, 6);
        if (Hook::indexBag == 4) {
            ++money;
            // The clover raises the money by half and the fraction is dropped: 101 becomes 151.5
            // and is credited as 151. Any other content must leave the score alone.
            EXPECT_EQ(Player::ScoreNew - before, static_cast<int>(hook().moneyMysteryBag * 1.5));
        } else {
            ++spinach;
            EXPECT_EQ(Player::ScoreNew, before);
        }
    }
    // Wide limits, so that chance doesn't fail the test: money must come up in more than a fifth
    // of the rounds and the rest in more than half of them.
    EXPECT_GT(money, 60);
    EXPECT_GT(spinach, 150);
}

} // namespace
