#include "tests/frontend/FlowFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "profile/Player.h"
#include "round/GamePlayControl.h"

namespace {

// The level opens with a "go" sign that pops in while input is still held off, then goes.
class LevelStartSignTest : public FlowFixture {};

TEST_F(LevelStartSignTest, TheSignPopsInHoldsAndLeavesWithoutTouchingTheRound)
{
    Player::LevelCurent = 1;
    load("NewGamePlay");
    const int valuables = GamePlayControl::countItems;
    engine::GameObject* sign = world->find("startSign");
    ASSERT_NE(sign, nullptr);

    seconds(0.3);
    ASSERT_NE(world->find("startSign"), nullptr);
    EXPECT_GE(sign->transform().localScale().x, 1.0f) << "fully grown after a quarter second";
    EXPECT_GT(sign->getComponent<engine::SpriteRenderer>()->alpha(), 0.99f);

    seconds(1.0);
    EXPECT_NE(world->find("startSign"), nullptr) << "held for a second";
    seconds(0.6);
    EXPECT_EQ(world->find("startSign"), nullptr);
    EXPECT_EQ(GamePlayControl::countItems, valuables);
}

} // namespace
