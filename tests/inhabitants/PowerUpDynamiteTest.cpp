/*
 * Plays the throw of a dynamite stick at a catch that is being reeled in and checks each way it
 * can end: contact, height alone, the last stick, a catch that arrives first, and a pause. A test
 * calls reelingIn first, which sets the stock and drives the round until the hook carries
 * something, and then throwDynamite, which goes through the session's click handler. From there it
 * steps time and reads the outcome from object lifetimes and from static state such as
 * ItemManager::num and GamePlayControl::isNemBom. Those statics are shared by the whole round, so
 * the order of setting up, throwing and stepping matters.
 */
#include "tests/round/RoundFixture.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "inhabitants/BoomController.h"
#include "inhabitants/ItemManager.h"

namespace {

class PowerUpDynamiteTest : public RoundFixture {
protected:
    // A level with a big nugget `depth` below the hook, caught and being reeled in.
    engine::Ref<engine::GameObject> reelingIn(int dynamite, float depth = 1.6f, const char* name = "big-gold")
    {
        // The stock is set ahead of loadLevel, so anything that reads it while the level loads
        // already sees this number.
        ItemManager::num = dynamite;
        loadLevel();
        // The depth is measured from a hook at y 1.6: the default 1.6 puts the item at y 0, and
        // 0.3 puts it at y 1.3.
        item(name, name, {0.0f, 1.6f - depth});
        step(1.05);
        launchStraightDown();
        // An ASSERT needs a function returning void, so a missed catch is only recorded here and
        // the test goes on with whatever goldDraged holds.
        EXPECT_TRUE(stepUntil([] { return wagonController::isDragUp && Hook::Instance->goldDraged; }, 2.0));
        return Hook::Instance->goldDraged;
    }

    engine::GameObject* throwDynamite()
    {
        // No frame runs between the click and the lookup, so the stick has to exist as soon as
        // BoomClick returns.
        session().BoomClick();
        return world->find("BoomItemActive(Clone)");
    }

    engine::GameObject& hud(const char* name) { return world->find("hud")->transform().find(name)->gameObject(); }

    // Covers both stages of an object's end: still reachable but marked destroyed, and already
    // freed so that the reference is empty. The empty check has to come first.
    static bool gone(const engine::Ref<engine::GameObject>& o) { return !o || o->destroyed(); }

    // Steps until the explosion's big part starts to fade; its size then.
    float sizeWhenFading()
    {
        engine::GameObject* part = world->find("exp3");
        if (part == nullptr) return 0;
        // Held as a Ref because the part may vanish while time is stepped; the raw part pointer is
        // read again only if the picture is still there. A missing part or picture gives 0, which
        // fails the size checks of the callers.
        const engine::Ref<engine::SpriteRenderer> picture = part->getComponent<engine::SpriteRenderer>();
        stepUntil([&] { return !picture || picture->alpha() < 1; }, 1.0);
        return picture ? part->transform().localScale().x : 0;
    }

    static bool reelingInEmpty()
    {
        return wagonController::isDragUp && !wagonController::isDragDown && !Hook::isBigStone && !Hook::is500 &&
               !Hook::Instance->goldDraged;
    }
};

TEST_F(PowerUpDynamiteTest, TheDynamiteFliesFromTheCartAndBlowsUpTheCatchItTouches)
{
    const engine::Ref<engine::GameObject> catchObject = reelingIn(2);
    const engine::Ref<engine::GameObject> dynamite = throwDynamite();
    ASSERT_TRUE(dynamite);
    EXPECT_TRUE(GamePlayControl::isNemBom);

    step(0.6);
    // The stick is parked at y 20 at first. By 0.75 s, after the next step, it hangs under the
    // cart as a child and has come below y 2.1.
    EXPECT_NEAR(dynamite->transform().position().y, 20.0f, 1e-4f) << "out of sight during the miner's throw";
    step(0.15);
    ASSERT_FALSE(gone(dynamite));
    EXPECT_EQ(dynamite->transform().parent(), &world->find("cart")->transform());
    EXPECT_LT(dynamite->transform().position().y, 2.1f);

    ASSERT_TRUE(stepUntil([&] { return gone(dynamite); }, 1.0));
    EXPECT_TRUE(gone(catchObject));
    EXPECT_NE(world->find("bum(Clone)"), nullptr);
    EXPECT_EQ(ItemManager::num, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NumBoom"), 1);
    EXPECT_FALSE(GamePlayControl::isNemBom);
    EXPECT_EQ(hud("boom").transform().find("count")->gameObject().getComponent<engine::Text>()->text(), "X 1");
    EXPECT_EQ(hookObject()->getComponent<engine::SpriteRenderer>()->sprite, "sprites/hook/hook_idle");
    // The hook and wagon flags are read one frame after the blast, once the round has run an
    // update without its catch.
    frames(1, dt);
    EXPECT_TRUE(reelingInEmpty());
    EXPECT_GE(sizeWhenFading(), 1.0f) << "a full-size explosion";
}

TEST_F(PowerUpDynamiteTest, ReachingTheHeightOfTheCatchBlowsItUpToo)
{
    const engine::Ref<engine::GameObject> catchObject = reelingIn(3);
    const engine::Ref<engine::GameObject> dynamite = throwDynamite();
    ASSERT_TRUE(dynamite);
    // Without its collider only the height test can set it off.
    dynamite->getComponent<engine::Collider2D>()->setEnabled(false);
    ASSERT_TRUE(stepUntil([&] { return gone(dynamite); }, 2.0));
    EXPECT_TRUE(gone(catchObject));
    // One stick of the three is used, exactly as with a hit by contact.
    EXPECT_EQ(ItemManager::num, 2);
    EXPECT_FALSE(GamePlayControl::isNemBom);
    frames(1, dt);
    EXPECT_TRUE(reelingInEmpty());
    EXPECT_GE(sizeWhenFading(), 1.0f);
}

// With a stock of 1 the throw leaves 0, and isNemBom then stays true after the stick is gone; it
// drops only when the whole explosion object has ended. The blast is also smaller, between 0.5 and
// 0.6 instead of at least 1.
TEST_F(PowerUpDynamiteTest, TheLastDynamiteOnContactLeavesTheThrowingFlagUntilItsExplosionIsGone)
{
    const engine::Ref<engine::GameObject> catchObject = reelingIn(1);
    const engine::Ref<engine::GameObject> dynamite = throwDynamite();
    ASSERT_TRUE(stepUntil([&] { return gone(dynamite); }, 2.0));
    EXPECT_TRUE(gone(catchObject));
    EXPECT_EQ(ItemManager::num, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NumBoom"), 0);
    EXPECT_FALSE(hud("boom").activeSelf()) << "no dynamite left";
    EXPECT_TRUE(GamePlayControl::isNemBom);

    // A nugget right in the explosion survives it.
    frames(1, dt);
    engine::GameObject* bum = world->find("bum(Clone)");
    ASSERT_NE(bum, nullptr);
    const glm::vec3 at = bum->transform().position();
    const engine::Ref<engine::GameObject> nugget = item("small-gold", "small-gold", {at.x, at.y});
    // Recorded after the nugget is placed, so that placing it cannot disturb the comparison at the
    // end.
    const int counted = GamePlayControl::countItems;
    const float size = sizeWhenFading();
    EXPECT_GE(size, 0.5f);
    EXPECT_LT(size, 0.6f) << "a small explosion";
    // A Ref notices when the object is freed, which the raw pointer could not tell.
    const engine::Ref<engine::GameObject> explosion = bum;
    ASSERT_TRUE(stepUntil([&] { return gone(explosion); }, 3.0));
    EXPECT_FALSE(GamePlayControl::isNemBom);
    EXPECT_FALSE(gone(nugget));
    EXPECT_EQ(GamePlayControl::countItems, counted);
}

TEST_F(PowerUpDynamiteTest, AThrowIsCalledOffWhenTheCatchArrivesFirstAndUsesNoDynamite)
{
    // A nugget just under the hook comes up before the miner's throw is over.
    const engine::Ref<engine::GameObject> catchObject = reelingIn(2, 0.3f, "small-gold");
    const engine::Ref<engine::GameObject> dynamite = throwDynamite();
    ASSERT_TRUE(dynamite);
    // The stick has to disappear within 0.7 s with no explosion and the stock still at 2, so a
    // stick is paid for when it explodes and not when it is thrown.
    ASSERT_TRUE(stepUntil([&] { return gone(dynamite); }, 0.7));
    EXPECT_FALSE(GamePlayControl::isNemBom);
    EXPECT_EQ(ItemManager::num, 2);
    EXPECT_EQ(world->find("bum(Clone)"), nullptr);
    step(0.5);
    EXPECT_GT(Player::ScoreNew, 0) << "the nugget was delivered";
}

TEST_F(PowerUpDynamiteTest, ThePausedGameHoldsTheDynamite)
{
    reelingIn(2);
    const engine::Ref<engine::GameObject> dynamite = throwDynamite();
    frames(1, dt);
    GamePlayControl::paused = true;
    step(1.0);
    // One frame ran before the pause, so delay holds 1/60 s; the paused second that follows must
    // add nothing, and the stick must not yet be attached to the cart.
    EXPECT_NEAR(dynamite->getComponent<BoomController>()->delay, 1.0f / 60.0f, 1e-5f);
    EXPECT_EQ(dynamite->transform().parent(), nullptr);
}

} // namespace
