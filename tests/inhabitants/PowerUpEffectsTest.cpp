/*
 * Checks the look and timing of power-up effects: ice and snow on a diamond bat, the life of one
 * snowflake, an item that pops in and out, and the hook's aiming line. The snow and claw tests
 * switch on a static InstanceItem flag and compare the result with a case it must not touch, a
 * plain bat or a level without the claw. The timed tests step to moments inside each phase and
 * sample scale or alpha there.
 */
#include "tests/round/RoundFixture.h"

#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "inhabitants/BatController.h"
#include "inhabitants/InstanceItem.h"
#include "inhabitants/ItemNewAppear.h"

namespace {

class PowerUpEffectsTest : public RoundFixture {
protected:
    static bool gone(const engine::Ref<engine::GameObject>& o) { return !o || o->destroyed(); }

    int flakes() const
    {
        int n = 0;
        for (const auto& o : world->objects()) n += !o->destroyed() && o->name() == "snow(Clone)";
        return n;
    }
};

TEST_F(PowerUpEffectsTest, WithSnowMagicADiamondBatStaysInItsIceUnderFallingSnow)
{
    // The flag is raised before the bats are created, so it is already set when they come to life.
    InstanceItem::isSnow = true;
    engine::GameObject* frozen = world->instantiate("prefabs/bat_diamond", {1.0f, -0.5f, 0.0f});
    engine::GameObject* plain = world->instantiate("prefabs/bat", {-1.0f, -0.5f, 0.0f});
    ASSERT_NE(frozen, nullptr);
    ASSERT_NE(plain, nullptr);
    step(1.0);
    EXPECT_NE(frozen->transform().find("ice(Clone)"), nullptr);
    EXPECT_EQ(frozen->getComponent<BatController>(), nullptr);
    EXPECT_FALSE(frozen->getComponent<engine::Animator>()->enabled());
    EXPECT_NE(plain->getComponent<BatController>(), nullptr) << "plain bats still fly";
    EXPECT_EQ(plain->transform().find("ice(Clone)"), nullptr);

    int most = 0;
    // Twelve seconds at sixty frames a second. The count is taken every frame because only the
    // peak shows both that snow fell and that it never piled up to twenty flakes.
    for (int i = 0; i < 12 * 60; ++i) {
        frames(1, dt);
        most = std::max(most, flakes());
    }
    // An exact comparison is right here: a bat without its BatController must not have moved at
    // all.
    EXPECT_EQ(frozen->transform().position(), glm::vec3(1.0f, -0.5f, 0.0f));
    EXPECT_GT(most, 0);
    EXPECT_LT(most, 20) << "flakes melt away as new ones fall";
}

TEST_F(PowerUpEffectsTest, ASnowFlakeSpinsFasterAndFadesAfterASecondAndAHalf)
{
    const engine::Ref<engine::GameObject> flake = world->instantiate("items/snow", {0, 0, 0});
    // Samples at 1.4, 1.7 and 2.2 s: still opaque, fading, gone.
    step(1.4);
    ASSERT_FALSE(gone(flake));
    EXPECT_FLOAT_EQ(flake->getComponent<engine::SpriteRenderer>()->alpha(), 1.0f);
    EXPECT_NE(flake->transform().rotation(), glm::quat(1, 0, 0, 0));
    step(0.3);
    ASSERT_FALSE(gone(flake));
    EXPECT_LT(flake->getComponent<engine::SpriteRenderer>()->alpha(), 1.0f);
    step(0.5);
    EXPECT_TRUE(gone(flake));
}

TEST_F(PowerUpEffectsTest, APopInGrowsIsHeldForASecondThenShrinksAway)
{
    engine::GameObject* o = world->createObject("new");
    o->transform().setLocalScale({0.2f, 0.2f, 1});
    o->addComponent<engine::SpriteRenderer>()->setAlpha(0);
    o->addComponent<ItemNewAppear>();
    // The object is built by hand, so it is awakened only after its scale, alpha and components
    // are in place.
    world->awaken(*o);
    const engine::Ref<engine::GameObject> popIn = o;
    // The samples fall at 0.25 s (grown), 1.15 s (held), 1.45 s (shrinking) and 1.85 s (gone).
    step(0.25);
    EXPECT_GE(popIn->transform().localScale().x, 1.0f);
    EXPECT_GT(popIn->getComponent<engine::SpriteRenderer>()->alpha(), 0.7f);
    step(0.9);
    EXPECT_GE(popIn->transform().localScale().x, 1.0f) << "held";
    step(0.3);
    ASSERT_FALSE(gone(popIn));
    EXPECT_LT(popIn->transform().localScale().x, 1.0f);
    step(0.4);
    EXPECT_TRUE(gone(popIn));
}

TEST_F(PowerUpEffectsTest, TheSuperClawDrawsAnAimingLineUntilTheHookTouchesSomething)
{
    for (bool claw : {false, true}) {
        SCOPED_TRACE(claw);
        loadLevel();
        InstanceItem::isSuperClawItem = claw; // leaving the last level cleared it
        item("big-stone", "big-stone", {0.0f, 0.0f});
        step(1.05);
        engine::LineRenderer& line = *hookObject()->getComponent<engine::LineRenderer>();
        const glm::vec3 cart = world->find("cart")->transform().position();
        const glm::vec3 hook = hookPosition();
        EXPECT_EQ(line.getPosition(0), cart);
        // With the claw the line ends five units beyond the hook, in the direction from cart to
        // hook; a hook one unit below the cart gives an end six units below it. Without the claw
        // both points lie on the cart, so the line has no length.
        const glm::vec3 expected = claw ? hook + 5.0f * glm::normalize(hook - cart) : cart;
        EXPECT_LT(glm::distance(line.getPosition(1), expected), 0.05f);

        launchStraightDown();
        ASSERT_TRUE(stepUntil([] { return wagonController::isDragUp; }, 2.0));
        frames(1, dt);
        EXPECT_EQ(line.getPosition(1), cart) << "no line after the hook touched the stone";
        world->loadSceneNow("round-level");
    }
}

} // namespace
