/*
 * Plays the magnet against the devil that holds the hook: freeing it twice, turning back in
 * flight, and a press when there is nothing to free. levelWithDevil comes first in each test; then
 * the hook is caught, MagnetClick brings out the magnet, and it waits at MagnetController::home
 * until it is pressed. Progress is followed through static flags on Hook, wagonController and
 * GamePlayControl. A used magnet is destroyed and replaced by a new one, so tests look it up by
 * name again instead of keeping the old reference.
 */
#include "tests/round/RoundFixture.h"

#include "engine/physics/Collider2D.h"
#include "inhabitants/InstanceItem.h"
#include "inhabitants/MagnetController.h"

namespace {

class PowerUpMagnetTest : public RoundFixture {
protected:
    // A level with the magnet devil a unit under the hook and the magnet power-up bought.
    void levelWithDevil()
    {
        // Set before the level loads, so the level starts with the magnet already bought.
        InstanceItem::isMagnet = true;
        loadLevel();
        devil = item("quy_nam_cham", "Untagged", {0.0f, 0.6f});
        step(1.05);
    }

    bool hookHeld()
    {
        launchStraightDown();
        return stepUntil([] { return Hook::isQuyNC; }, 1.0);
    }

    engine::GameObject* magnet() { return world->find("MagnetItemActive(Clone)"); }

    void press(engine::GameObject& m) { tap({m.transform().position().x, m.transform().position().y}); }

    static bool atHome(const engine::GameObject* m)
    {
        // Accepts null and destroyed magnets and answers false for them, so the result of magnet()
        // can be passed in unchecked.
        return m != nullptr && !m->destroyed() && glm::distance(m->transform().position(), MagnetController::home) < 1e-4f;
    }

    engine::Ref<engine::GameObject> devil;
};

TEST_F(PowerUpMagnetTest, TheMagnetFreesTheHookFromTheDevilThenComesBackForAnotherUse)
{
    levelWithDevil();
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        ASSERT_TRUE(hookHeld());
        // Only the first round clicks the power-up. The second uses the fresh magnet that the
        // first one left by the cart.
        if (use == 0) {
            session().MagnetClick();
            frames(1, dt);
        }
        const engine::Ref<engine::GameObject> thrown = magnet();
        ASSERT_TRUE(atHome(thrown.get()));
        EXPECT_FALSE(GamePlayControl::isNemMagnet) << "it waits to be pressed";

        press(*thrown);
        EXPECT_TRUE(GamePlayControl::isNemMagnet);
        ASSERT_TRUE(stepUntil([] { return wagonController::isDragUp; }, 1.5)) << "let go well before the devil would";
        EXPECT_FALSE(GamePlayControl::isNemMagnet);
        EXPECT_NEAR(glm::distance(thrown->transform().position(), devil->transform().position()), 0.0f, 1e-4f);
        // The wagon already pulls up while isQuyNC is still set; the flag is cleared only during
        // the 0.85 s that follow.
        EXPECT_TRUE(Hook::isQuyNC) << "the magnet rests at the devil first";

        step(0.85);
        EXPECT_FALSE(Hook::isQuyNC);
        EXPECT_FALSE(devil->getComponent<engine::Collider2D>()->isTrigger());
        EXPECT_FLOAT_EQ(wagonController::Instance->delayQNC, -1.0f);
        EXPECT_EQ(thrown->transform().parent(), nullptr);

        // The Ref turns empty when the used magnet is freed, and by then its replacement must be
        // at home.
        ASSERT_TRUE(stepUntil([&] { return !thrown; }, 1.5));
        EXPECT_TRUE(atHome(magnet())) << "a fresh magnet waits by the cart";
        // The next round launches the hook again, so it has to be back at rest first.
        ASSERT_TRUE(stepUntil(atRest, 3.0));
    }
}

TEST_F(PowerUpMagnetTest, AMagnetStillInFlightWhenTheDevilLetsGoTurnsBack)
{
    levelWithDevil();
    // Moving the devil from y 0.6 down to -1.5 lengthens the flight, so that the magnet is still
    // on its way 0.8 s after the press.
    devil->transform().setPosition({0.0f, -1.5f, 0.0f});
    ASSERT_TRUE(stepUntil([] { return true; }, 0.1));
    launchStraightDown();
    ASSERT_TRUE(stepUntil([] { return Hook::isQuyNC; }, 2.0));
    session().MagnetClick();
    frames(1, dt);
    const engine::Ref<engine::GameObject> thrown = magnet();
    press(*thrown);
    step(0.8);
    ASSERT_TRUE(thrown);
    EXPECT_EQ(thrown->transform().parent(), &world->find("cart")->transform()) << "in flight";

    // The devil's hold runs out.
    wagonController::isDragDown = false;
    wagonController::isDragUp = true;
    // isQuyNC is left alone here; the change of the drag flags by itself must make the magnet turn
    // back.
    frames(2, dt);
    EXPECT_FALSE(GamePlayControl::isNemMagnet);
    EXPECT_TRUE(thrown->getComponent<MagnetController>()->moveBack);
    ASSERT_TRUE(stepUntil([&] { return !thrown; }, 2.0));
    EXPECT_TRUE(atHome(magnet()));
}

TEST_F(PowerUpMagnetTest, PressingTheMagnetDoesNothingUnlessTheDevilHoldsTheHook)
{
    levelWithDevil();
    // The flag is raised just for the click and dropped before the press, so the magnet is out
    // while nothing holds the hook.
    Hook::isQuyNC = true;
    session().MagnetClick();
    Hook::isQuyNC = false;
    frames(1, dt);
    const engine::Ref<engine::GameObject> waiting = magnet();
    ASSERT_TRUE(waiting);
    press(*waiting);
    EXPECT_FALSE(GamePlayControl::isNemMagnet);
    step(2.0);
    EXPECT_TRUE(atHome(waiting.get()));
}

} // namespace
