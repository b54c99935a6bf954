// The thief devil: when it sets off, what it steals, the angel's ice ball and the refund.

#include "tests/round/RoundFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Animator.h"
#include "inhabitants/BulletQuyAnTrom.h"
#include "inhabitants/QATManager.h"
#include "inhabitants/QuyAnTrom.h"
#include "inhabitants/ThienThan.h"

#include <cmath>

namespace {

class ThiefTest : public RoundFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the preference is written into the state it has prepared.
        RoundFixture::SetUp();
        // The first-time tip has its own test; here it would pause the level.
        engine::PlayerPrefs::SetInt("tipQuyAnTrom", 1);
    }

    // Both totals are set together because a theft lowers both of them.
    void setMoney(std::int64_t money) { Player::Score = Player::ScoreNew = money; }

    // The collected-gold pile the level scene has beside the cart.
    engine::GameObject* pile(float y = 1.4f)
    {
        engine::GameObject* o = world->createObject("goldDraged");
        o->transform().setPosition({-1.1f, y, 0});
        // A trigger reports the touch without blocking the thief. The box reaches from x -1.25 to
        // -0.95 and, at the default height, from y 1.05 to 1.75, so a thief walking at y 1.45 runs
        // into it.
        auto* box = o->addComponent<engine::BoxCollider2D>();
        box->setSize({0.3f, 0.7f});
        box->setTrigger(true);
        world->awaken(*o);
        return o;
    }

    QuyAnTrom* thief(float x, bool fromLeft, float y = 1.45f)
    {
        // The half turn and moveRight have to agree: a thief from the left is turned round and
        // walks right, one from the right keeps the prefab's own direction.
        const glm::quat turn = fromLeft ? engine::quatFromEuler({0, 180, 0}) : glm::quat(1, 0, 0, 0);
        engine::GameObject* o = world->instantiate("QuyAnTrom", {x, y, 0}, turn);
        o->setName("QuyAnTrom");
        auto* q = o->getComponent<QuyAnTrom>();
        q->moveRight = fromLeft;
        return q;
    }

    // A thief already carrying gold, walking back out.
    QuyAnTrom* robber(float x, bool fromLeft)
    {
        QuyAnTrom* q = thief(x, fromLeft);
        // The thief gets one ordinary frame before its state is changed by hand. Its rotation is
        // then the opposite of the one thief() gave it, since it now leaves by the side it came
        // from.
        frames(1);
        q->isAnTrom = true;
        q->transform().setRotation(fromLeft ? glm::quat(1, 0, 0, 0) : engine::quatFromEuler({0, 180, 0}));
        return q;
    }

    engine::GameObject* angelWithHeart(bool heart)
    {
        engine::GameObject* angel = world->instantiate("thienthan", {0, 2.1f, -1});
        angel->setName("thienthan");
        frames(1);
        // Set after the angel's first frame, so nothing done in that frame can replace the value.
        // The flag is static and outlasts this angel.
        ThienThan::heart = heart;
        return angel;
    }

    int thieves() const
    {
        int n = 0;
        // Counts only thieves with the plain name.
        for (auto* q : world->findObjectsOfType<QuyAnTrom>()) n += q->gameObject().name() == "QuyAnTrom" ? 1 : 0;
        return n;
    }

    QATManager* manager()
    {
        engine::GameObject* o = world->createObject("QATManager");
        auto* m = o->addComponent<QATManager>();
        world->awaken(*o);
        return m;
    }
};

TEST_F(ThiefTest, TheLevelDecidesFromWhichSidesThievesComeAndAtWhatHeight)
{
    struct Case {
        int level;
        bool heart;
        bool left, right;
        float y;
    };
    // Rows without thieves have y 0 as a filler, since the height is compared only for thieves
    // that are found. Level 61 appears twice because thieves come there only when the heart item
    // is in the level.
    const Case cases[] = {
        {3, false, false, false, 0},    {4, false, true, false, 1.45f}, {9, false, true, false, 1.45f},
        {32, false, true, false, 1.65f}, {40, false, true, true, 1.65f}, {60, false, true, true, 1.65f},
        {61, false, false, false, 0},   {61, true, true, true, 1.65f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.heart ? " with a heart" : ""));
        // The old world goes first, so that the new one is the current world.
        world.reset();
        world = std::make_unique<engine::World>();
        ASSERT_TRUE(engine::World::exists());
        ASSERT_EQ(&engine::World::current(), world.get());
        // Physics is installed per world, so each new world needs it again. The level and the
        // heart item must also be in place before manager() wakes up.
        engine::Physics2D::install(*world);
        Player::LevelCurent = c.level;
        if (c.heart) world->createObject("angelItem");
        manager();
        frames(1);
        // The side follows from the direction: a thief walking right came from the left at x -4.3,
        // one walking left from the right at 4.3.
        bool left = false, right = false;
        for (auto* q : world->findObjectsOfType<QuyAnTrom>()) {
            const glm::vec3 at = q->transform().position();
            EXPECT_FLOAT_EQ(at.y, c.y);
            (q->moveRight ? left : right) = true;
            EXPECT_FLOAT_EQ(at.x, q->moveRight ? -4.3f : 4.3f);
        }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
}

TEST_F(ThiefTest, AThiefWaitsAtItsSpawnPointUntilThePlayerHasEnoughMoney)
{
    struct Case {
        bool fromLeft;
        std::int64_t money;
        bool walks;
    };
    // Each side is tried one below its threshold and exactly on it: 100 from the left, 200 from
    // the right.
    for (const Case c : {Case{true, 99, false}, Case{true, 100, true}, Case{false, 199, false}, Case{false, 200, true}}) {
        SCOPED_TRACE(std::string(c.fromLeft ? "from the left" : "from the right") + " with " + std::to_string(c.money));
        setMoney(c.money);
        QuyAnTrom* q = thief(c.fromLeft ? -4.3f : 4.3f, c.fromLeft);
        // One frame to start and sixty to walk, which is one second. The tolerance of 0.02 is
        // worth three frames at 0.4 units a second, so the exact starting frame does not matter.
        frames(61);
        const float moved = q->transform().position().x - (c.fromLeft ? -4.3f : 4.3f);
        // 0.4 units a second towards the middle.
        EXPECT_NEAR(moved, c.walks ? (c.fromLeft ? 0.4f : -0.4f) : 0.0f, 0.02f);
        world->destroy(&q->gameObject());
        frames(1);
    }
}

TEST_F(ThiefTest, TouchingThePileStealsAHundredAndTheThiefWalksBackOut)
{
    loadLevel();
    pile();
    setMoney(500);
    QuyAnTrom* q = thief(-1.8f, true);
    // From -1.8 to the near edge of the pile at -1.25 is 0.55 units, at most about 1.4 s at 0.4
    // units a second, well inside the limit.
    ASSERT_TRUE(stepUntil([&] { return q->isAnTrom; }, 3));
    EXPECT_EQ(Player::Score, 400);
    EXPECT_EQ(Player::ScoreNew, 400);
    EXPECT_EQ(q->gameObject().getComponent<engine::Animator>()->currentStateName(), "QuyAnTromVang");
    const float x = q->transform().position().x;
    frames(30);
    EXPECT_LT(q->transform().position().x, x) << "back out to the left";
    // A Ref is needed to see the thief's end, as q itself would be left dangling.
    engine::Ref<engine::GameObject> gone = &q->gameObject();
    step(12);
    EXPECT_FALSE(gone) << "destroyed once off the screen";
    EXPECT_EQ(Player::Score, 400);
}

TEST_F(ThiefTest, WithTheClockRunOutThePileIsSafe)
{
    loadLevelReady();
    // The coroutines are stopped before the clock is set to 0, so none of them can change it or
    // act on it during the next three seconds.
    session().StopAllCoroutines();
    session().time = 0;
    pile();
    setMoney(500);
    QuyAnTrom* q = thief(-1.8f, true);
    step(3);
    EXPECT_FALSE(q->isAnTrom);
    EXPECT_EQ(Player::Score, 500);
    // Three seconds at 0.4 units a second bring it from -1.8 to about -0.6, past the middle of the
    // pile at -1.1.
    EXPECT_GT(q->transform().position().x, -1.1f) << "it walks on past the pile";
}

TEST_F(ThiefTest, TheAngelShootsOnlyOnceItHoldsItsHeartAndOneBallPerThief)
{
    loadLevel();
    pile();
    setMoney(1000);
    angelWithHeart(false);
    // One robber on each side, so that the angel has two separate targets once it gets its heart.
    robber(2.0f, false);
    robber(-2.5f, true);
    step(1);
    EXPECT_EQ(world->findObjectOfType<BulletQuyAnTrom>(), nullptr) << "no heart, no shot";

    ThienThan::heart = true;
    step(0.2);
    std::vector<BulletQuyAnTrom*> balls = world->findObjectsOfType<BulletQuyAnTrom>();
    ASSERT_EQ(balls.size(), 2u);
    // The order of the balls is not relied on; it is enough that they have different targets.
    EXPECT_NE(balls[0]->quyantrom.get(), balls[1]->quyantrom.get());
    step(0.5);
    EXPECT_EQ(world->findObjectsOfType<BulletQuyAnTrom>().size(), 2u) << "never a second ball for the same thief";
}

TEST_F(ThiefTest, AHitThiefFallsAndItsGoldComesBackToThePile)
{
    struct Case {
        const char* side;
        float x;
        bool fromLeft;
    };
    // The side decides how the refund arrives. Right of the pile, the 100 is added at once; left
    // of it, a gold object flies back first and the score changes only when it gets there. Both
    // end at 900 + 100 = 1000.
    for (const Case c : {Case{"right of the pile", 1.5f, false}, Case{"left of the pile", -2.6f, true}}) {
        SCOPED_TRACE(c.side);
        loadLevel();
        pile();
        setMoney(900);
        angelWithHeart(true);
        QuyAnTrom* q = robber(c.x, c.fromLeft);
        ASSERT_TRUE(stepUntil([&] { return q->down; }, 3));
        EXPECT_FALSE(q->isAnTrom);
        EXPECT_EQ(q->gameObject().getComponent<engine::Animator>()->currentStateName(), "QuyBeoChet");
        frames(1);
        if (c.fromLeft) {
            ASSERT_NE(world->find("gold_an_trom(Clone)"), nullptr);
            EXPECT_EQ(Player::Score, 900) << "not before the gold is back";
            ASSERT_TRUE(stepUntil([] { return Player::Score == 1000; }, 2));
            EXPECT_GE(Player::ScoreNew, 1000);
        } else {
            EXPECT_EQ(Player::Score, 1000) << "at once";
        }
        EXPECT_EQ(world->find("gold_an_trom(Clone)"), nullptr);
        engine::Ref<engine::GameObject> falling = &q->gameObject();
        // The long wait also shows that the refund is not paid again while the thief falls and its
        // ball disappears.
        step(4);
        EXPECT_FALSE(falling) << "gone below the level";
        EXPECT_EQ(world->findObjectOfType<BulletQuyAnTrom>(), nullptr) << "the ball went with it";
        EXPECT_EQ(Player::Score, 1000) << "refunded once";
    }
}

TEST_F(ThiefTest, AnotherPairComesFifteenSecondsLaterOnlyOnceNoThiefIsLeft)
{
    Player::LevelCurent = 4;
    // With no money the thief waits at its spawn point, so it cannot leave by itself and is gone
    // only when the test destroys it.
    setMoney(0);
    manager();
    frames(1);
    ASSERT_EQ(thieves(), 1);
    // Without money the thief stays, so none is sent after it.
    step(16);
    EXPECT_EQ(thieves(), 1);

    world->destroy(world->find("QuyAnTrom"));
    // The sixteen seconds above already exceed the interval, so the next thief has to come within
    // this half second. Its arrival starts the clock anew.
    step(0.5);
    EXPECT_EQ(thieves(), 1) << "the clock had run out already: at once";
    world->destroy(world->find("QuyAnTrom"));
    // At most 0.5 s of the new interval has passed already, so after 14 more it stands at 14.5 or
    // less and no thief may have come. The last 1.1 s carry it past 15.
    step(14);
    EXPECT_EQ(thieves(), 0);
    step(1.1);
    EXPECT_EQ(thieves(), 1);
}

} // namespace
