/*
 * Drives the hook and a row of barrels through their explosions and checks what remains. Barrels
 * are placed by hand, set off by a throw or by a hand-made explosion, and followed through refs
 * that turn false once the object is gone. GamePlayControl::countItems is read before and after,
 * so a barrel counted as a valuable would show.
 */
#include "tests/round/RoundFixture.h"

namespace {

class BarrelTest : public RoundFixture {
protected:
    engine::GameObject* placed(const std::string& kind, glm::vec2 at)
    {
        engine::GameObject* o = world->instantiate("prefabs/" + kind, {at, 0});
        o->setName(kind);
        return o;
    }

    int explosions() const
    {
        int n = 0;
        // Explosions are told by the "(Clone)" suffix that instantiate leaves on a name; placed()
        // renames its barrels, so they never match.
        for (engine::GameObject* o : world->activeObjects()) n += o->name() == "bum(Clone)" ? 1 : 0;
        return n;
    }
};

TEST_F(BarrelTest, TheHookSetsOffABarrelAndComesBackEmpty)
{
    for (const char* kind : {"boom", "bat_bom"}) {
        SCOPED_TRACE(kind);
        loadLevelReady();
        const engine::Ref<engine::GameObject> barrel = placed(kind, {0, 0.8f});
        const int counted = GamePlayControl::countItems;
        launchStraightDown();
        ASSERT_TRUE(stepUntil([] { return wagonController::isDragUp; }, 2.0));
        frames(1);
        EXPECT_FALSE(barrel);
        EXPECT_EQ(explosions(), 1);
        engine::GameObject* bum = world->find("bum(Clone)");
        ASSERT_NE(bum, nullptr);
        EXPECT_NEAR(bum->transform().position().y, 0.8f, 1e-4f) << "where the barrel stood";
        EXPECT_FALSE(Hook::Instance->goldDraged);
        EXPECT_EQ(GamePlayControl::countItems, counted) << "a barrel is no valuable";
        ASSERT_TRUE(stepUntil(atRest, 10.0));
        // Checked again at rest, so a loss booked on the hook's return would show too.
        EXPECT_EQ(GamePlayControl::countItems, counted);
    }
}

TEST_F(BarrelTest, AChainOfBarrelsGoesOffWithoutTouchingTheCount)
{
    loadLevel();
    std::vector<engine::Ref<engine::GameObject>> chain;
    // The barrels stand 0.6 apart at x -2.0, -1.4, -0.8 and -0.2, with the two kinds alternating.
    // The near nugget follows at 0.4, which is 2.4 from the first explosion.
    for (int i = 0; i < 4; ++i) chain.emplace_back(placed(i % 2 == 0 ? "boom" : "bat_bom", {-2.0f + 0.6f * i, -1.0f}));
    const engine::Ref<engine::GameObject> farGold = placed("big-gold", {3.5f, 0.0f});
    const engine::Ref<engine::GameObject> nearGold = placed("small-gold", {-2.0f + 0.6f * 4, -1.0f});
    frames(1);
    const int counted = GamePlayControl::countItems;

    // As the hook does it: an explosion where the first barrel stood, and the barrel gone.
    world->instantiate("prefabs/bum", chain[0]->transform().position());
    // The barrel goes only after its position has been read for the explosion.
    world->destroy(chain[0].get());
    step(3.0);
    for (const auto& barrel : chain) EXPECT_FALSE(barrel);
    EXPECT_FALSE(nearGold) << "the last barrel's explosion takes the nugget beside it";
    EXPECT_TRUE(farGold);
    EXPECT_EQ(GamePlayControl::countItems, counted - 1) << "only the nugget was a valuable";
}

} // namespace
