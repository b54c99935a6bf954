#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/PlayerHands.h"
#include "app/autoplay/Swing.h"
#include "app/runner/HeadlessRunner.h"
#include "tests/frontend/FlowFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "inhabitants/ItemManager.h"
#include "profile/Player.h"
#include "round/GamePlayControl.h"
#include "round/Hook.h"
#include "round/StarForGold.h"
#include "round/wagonController.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

// The real level screen on a level without a layout: a test lays out exactly what it needs,
// beside one bone out of the hook's reach that keeps the level from counting as cleared.
class AutoPlayerTest : public FlowFixture {
protected:
    static constexpr float dt = 1.0f / 60.0f;

    void SetUp() override
    {
        FlowFixture::SetUp();
        engine::Physics2D::install(*world);
        Player::LevelCurent = 0;
        world->loadSceneNow("NewGamePlay");
        place("bone", {4.2f, -2.2f});
    }

    // Named as the layouts name their objects, and a nugget worth what the layouts make it.
    engine::GameObject* place(const std::string& prefab, glm::vec2 at)
    {
        engine::GameObject* o = world->instantiate("prefabs/" + prefab, glm::vec3(at, 0));
        o->setName(prefab);
        if (auto* nugget = o->getComponent<StarForGold>()) nugget->setMoney(250);
        return o;
    }

    // The bot plays until `done` holds, at most `seconds`; whether it came to hold.
    bool play(double seconds, const std::function<bool()>& done)
    {
        std::ostringstream ignored;
        HeadlessRunner runner(*world, dt, ignored);
        PlayerHands hands(runner);
        AutoPlayer bot(hands, *world, dt, 7);
        for (int i = 0; i < static_cast<int>(seconds / dt); ++i) {
            runner.step(1);
            bot.update();
            if (done()) return true;
        }
        return false;
    }

    static engine::GameObject* onHook() { return Hook::Instance != nullptr ? Hook::Instance->goldDraged.get() : nullptr; }
};

TEST_F(AutoPlayerTest, TheFirstThrowGoesForTheGoldRatherThanTheNearerStone)
{
    place("big-stone", {0, 0});
    place("normal-gold", {2.0f, -0.5f});
    ASSERT_TRUE(play(8, [] { return onHook() != nullptr; }));
    EXPECT_EQ(onHook()->name(), "normal-gold");
}

TEST_F(AutoPlayerTest, ABarrelInFrontOfTheGoldKeepsTheHookHome)
{
    place("normal-gold", {2.0f, -0.5f});
    place("boom", {1.0f, 0.5f});
    EXPECT_FALSE(play(8, [] { return wagonController::isDragDown || wagonController::isDragUp; }));
}

TEST_F(AutoPlayerTest, AHeavyStoneOnTheHookIsBlownUpWhenThereIsDynamite)
{
    ItemManager::num = 1;
    place("big-stone", {0, -1.5f});
    ASSERT_TRUE(play(8, [] { return onHook() != nullptr; }));
    EXPECT_TRUE(play(4, [] { return ItemManager::num == 0; }));
    // Blown up on the way, not brought to the cart at a quarter of a unit a second.
    EXPECT_LT(Player::ScoreNew, 20);
}

TEST_F(AutoPlayerTest, TheForecastSwingMatchesTheCartsOwnOverAReversal)
{
    // Past the input delay, so the cart swings.
    frames(70);
    const engine::Transform& hook = Hook::Instance->transform();
    const auto angle = [&hook] { return Swing::of(hook.rotation().z, hook.rotation().w, true).angle; };
    const Swing now = Swing::of(hook.rotation().z, hook.rotation().w, wagonController::Instance->turningLeft);
    const int ahead = 150; // over two seconds at 80 degrees a second: at least one turn
    const Swing then = now.after(ahead, static_cast<float>(wagonController::swingSpeed(GamePlayControl::timeLeft())), dt);
    frames(ahead);
    EXPECT_NEAR(then.angle, angle(), 0.05f);
    EXPECT_EQ(then.turningLeft, wagonController::Instance->turningLeft);
}

} // namespace
