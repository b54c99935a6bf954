/*
 * Checks what a catch is worth and what the player sees of it. A delivery adds the value to
 * Player::ScoreNew at once, while Player::Score follows when the flying pop-up is credited; the
 * combo count, the praise words and the miner's animation change along with it. Some tests throw
 * the hook and wait for the delivery, others call the valuation or the number builder directly.
 * Score, combo and power-ups are static, so the order of catches within a test matters.
 */
#include "tests/round/RoundFixture.h"

#include "engine/core/Random.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "inhabitants/InstanceItem.h"
#include "round/CreateMoney.h"
#include "round/Money.h"

#include <vector>

namespace {

class ScoringTest : public RoundFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first: it opens the preferences and installs the physics that the
        // level needs.
        RoundFixture::SetUp();
        loadLevelReady();
        // Catches are placed during the level: keep it from counting as cleared.
        GamePlayControl::countItems = 100;
    }

    Hook& hook() { return *Hook::Instance; }

    // Places one object 0.6 under the hook, throws, and waits until it has been delivered.
    void catchAndDeliver(const std::string& name, const std::string& tag)
    {
        item(name, tag, {0.0f, 1.0f});
        launchStraightDown();
        // Waits for the turn first, since the hook is at rest before the throw has begun and the
        // next condition alone could not tell the two apart.
        ASSERT_TRUE(stepUntil([] { return wagonController::isDragUp; }, 1.0)) << name;
        // Rest alone is not enough: the delivery is over when goldDraged is empty as well. Five
        // seconds cover the slowest load, as a big stone reeled at 0.25 needs 2.4 s for 0.6 units.
        ASSERT_TRUE(stepUntil([this] { return atRest() && !hook().goldDraged; }, 5.0)) << name;
    }

    int count(const std::string& name) const
    {
        int n = 0;
        // Names must match in full, so objects made from a prefab are counted with their "(Clone)"
        // ending.
        for (engine::GameObject* o : world->activeObjects()) n += o->name() == name ? 1 : 0;
        return n;
    }

    // Half the width the picture's file declares.
    static float halfWidth(const std::string& sprite)
    {
        std::string problem;
        const engine::SpriteAsset* asset = engine::SpriteAsset::find(sprite, problem);
        EXPECT_NE(asset, nullptr) << problem;
        return asset ? asset->worldSize().x * 0.5f : 0.0f;
    }

    // Finds the miner by tag, which holds for the standing miner whatever his object is called.
    std::string minerState() { return world->findWithTag("man")->getComponent<engine::Animator>()->currentStateName(); }

    // Values a carried copy by calling the delivery's valuation directly.
    std::int64_t valueOf(const std::string& name, const std::string& tag)
    {
        // Placed away from the hook's line and handed over as the carried object, so no throw is
        // needed.
        engine::GameObject* copy = item(name, tag, {3, -2});
        hook().goldDraged = copy;
        const std::int64_t before = Player::ScoreNew;
        hook().addScore();
        world->destroy(copy);
        // Returns the difference, so calls can follow one another without resetting the score.
        return Player::ScoreNew - before;
    }
};

TEST_F(ScoringTest, EachTagIsWorthItsValue)
{
    struct Case {
        const char* name;
        const char* tag;
        bool* item; // a power-up that changes the value, or none
        std::int64_t value;
        std::int64_t withItem;
        bool* flag;
    };
    // The stones triple with their power-up, 10 to 30 and 20 to 60. The five gems share the tag
    // "diamond", so the name decides: gem2 and gem_love stay at 800, the others go from 600 to
    // 900. Rows without a power-up carry the same value twice.
    const Case cases[] = {
        {"small-stone", "small-stone", &InstanceItem::isStone, 10, 30, &Hook::isSmallStone},
        {"big-stone", "big-stone", &InstanceItem::isStone, 20, 60, &Hook::isBigStone},
        {"bone", "money2", nullptr, 2, 2, &Hook::is2},
        {"small-gold", "small-gold", nullptr, 100, 100, &Hook::is100},
        {"small-gold_DW", "small-gold_DW", nullptr, 100, 100, &Hook::is100},
        {"normal-gold", "normal-gold", nullptr, 250, 250, &Hook::is250},
        {"big-gold", "big-gold", nullptr, 500, 500, &Hook::is500},
        {"gem2", "diamond", &InstanceItem::isDiamond, 800, 800, &Hook::isDiamond},
        {"gem_love", "diamond", &InstanceItem::isDiamond, 800, 800, &Hook::isDiamond},
        {"pink-gem", "diamond", &InstanceItem::isDiamond, 600, 900, &Hook::isDiamond},
        {"green-gem", "diamond", &InstanceItem::isDiamond, 600, 900, &Hook::isDiamond},
        {"bat_diamond", "diamond", &InstanceItem::isDiamond, 600, 900, &Hook::isDiamond},
    };
    for (const Case& c : cases) {
        for (const bool withItem : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (withItem ? " with its power-up" : ""));
            if (c.item != nullptr) *c.item = withItem;
            Hook::is500 = true; // left over: the valuation sets only its own flag
            EXPECT_EQ(valueOf(c.name, c.tag), withItem ? c.withItem : c.value);
            EXPECT_TRUE(*c.flag);
            // The big-gold row is left out because is500 is its own flag and has to stay set.
            if (c.flag != &Hook::is500) {
                EXPECT_FALSE(Hook::is500);
            }
            if (c.item != nullptr) *c.item = false;
        }
    }
}

TEST_F(ScoringTest, BigGoldIsPerfectNormalGoldGreatAndSmallGoldBreaksTheCombo)
{
    catchAndDeliver("big-gold", "big-gold");
    EXPECT_EQ(count("perfect(Clone)"), 1);
    EXPECT_EQ(Hook::countCombo, 1);
    EXPECT_EQ(minerState(), "crazy");

    step(2.0); // every pop-up has arrived: only the new catch is uncredited
    catchAndDeliver("normal-gold", "normal-gold");
    EXPECT_EQ(count("great(Clone)"), 1);
    EXPECT_EQ(Hook::countCombo, 2);

    step(2.0); // every pop-up has arrived: only the new catch is uncredited
    catchAndDeliver("small-gold", "small-gold");
    EXPECT_EQ(Hook::countCombo, 0);
    EXPECT_EQ(count("perfect(Clone)") + count("great(Clone)"), 0) << "the earlier words have faded";
}

TEST_F(ScoringTest, StonesAreBadAndMakeTheMinerSad)
{
    // Starts from a running combo, since a reset to 0 could not be seen from 0.
    Hook::countCombo = 2;
    catchAndDeliver("small-stone", "small-stone");
    EXPECT_EQ(count("bad(Clone)"), 1);
    EXPECT_EQ(Hook::countCombo, 0);
    EXPECT_EQ(minerState(), "sad");
    EXPECT_EQ(Player::ScoreNew, 10);
}

TEST_F(ScoringTest, ThreeGoodCatchesInARowPayAComboBonusThatGrows)
{
    for (int i = 0; i < 2; ++i) catchAndDeliver("big-gold", "big-gold");
    // Two catches are not yet a combo, so the score is just 2 x 500.
    EXPECT_EQ(count("combo(Clone)"), 0);
    EXPECT_EQ(Player::ScoreNew, 1000);

    catchAndDeliver("big-gold", "big-gold");
    EXPECT_EQ(count("combo(Clone)"), 1);
    // The number object is named after its value, so it can be counted like a word.
    EXPECT_EQ(count("100"), 1) << "the bonus is shown as a number";
    // The bonus starts at 100 with the third good catch and is 200 for the fourth: 1500 + 100 =
    // 1600, then 1600 + 500 + 200 = 2300.
    EXPECT_EQ(Player::ScoreNew, 1500 + 100);

    catchAndDeliver("big-gold", "big-gold");
    EXPECT_EQ(Player::ScoreNew, 2100 + 200);

    catchAndDeliver("big-stone", "big-stone");
    catchAndDeliver("big-gold", "big-gold");
    EXPECT_EQ(Hook::countCombo, 1);
    // The stone adds its 20 and sets the count back, so the next gold is the first of a new row:
    // 2300 + 20 + 500 = 2820.
    EXPECT_EQ(Player::ScoreNew, 2300 + 20 + 500) << "no bonus after the stone";
}

TEST_F(ScoringTest, AGemCaughtWhileAPopUpFliesCreditsItAtOnce)
{
    catchAndDeliver("normal-gold", "normal-gold");
    // A Money object is a pop-up still on its way: the 250 is in ScoreNew by now but not yet in
    // Score.
    ASSERT_NE(world->findObjectOfType<Money>(), nullptr);
    EXPECT_EQ(Player::Score, 0);
    // Thrown without the usual two-second wait, so that the gold's pop-up is still uncredited when
    // the gem arrives.
    catchAndDeliver("pink-gem", "diamond");
    EXPECT_EQ(Player::Score, 250) << "the gold's pop-up was credited before the gem's value was added";
    // 250 for the gold plus 600 for the gem; the gem's share is not in Score yet.
    EXPECT_EQ(Player::ScoreNew, 850);
    EXPECT_EQ(count("perfect(Clone)"), 1);
}

// Finds a seed whose next draws give a bag of money with this roll.
std::uint64_t seedForBag(int money)
{
    for (std::uint64_t seed = 1; seed < 200000; ++seed) {
        engine::Random::seed(seed);
        // The draws must come in the order the delivery makes them: first the kind of bag, where 4
        // is money, then the amount. Trying a seed uses up its draws, so the caller has to seed
        // again with the result. 0 means that none was found.
        if (engine::Random::range(4, 7) == 4 && engine::Random::range(100, 601) == money) return seed;
    }
    return 0;
}

TEST_F(ScoringTest, ABagIsGreatFrom250AfterTheCloverBonus)
{
    InstanceItem::isClover = true;
    struct Case {
        int roll;
        std::int64_t worth;
        bool great;
    };
    // The clover pays half as much again, rounded down: 160 gives 240, just short of "great", and
    // 167 gives 250.5, cut to 250, which is just enough.
    for (const Case c : {Case{160, 240, false}, Case{167, 250, true}}) {
        SCOPED_TRACE(c.roll);
        item("mystery-bag", "mystery-bag", {0.0f, 1.0f});
        launchStraightDown();
        ASSERT_TRUE(stepUntil([] { return wagonController::isDragUp; }, 1.0));
        const std::uint64_t seed = seedForBag(c.roll);
        ASSERT_NE(seed, 0u);
        engine::Random::seed(seed); // nothing else draws until the delivery
        const std::int64_t before = Player::ScoreNew;
        ASSERT_TRUE(stepUntil([this] { return !hook().goldDraged; }, 3.0));
        EXPECT_EQ(Player::ScoreNew - before, c.worth);
        EXPECT_EQ(count("great(Clone)"), c.great ? 1 : 0);
        // Lets the word of this round fade before the next one counts words.
        step(1.5);
    }
}

TEST_F(ScoringTest, ABagOfSpinachSpeedsUpTheRestOfTheLevel)
{
    std::uint64_t seed = 1;
    for (; seed < 1000; ++seed) {
        engine::Random::seed(seed);
        // A first draw of 5 makes the bag spinach, where 4 made it money.
        if (engine::Random::range(4, 7) == 5) break;
    }
    item("mystery-bag", "mystery-bag", {0.0f, 1.0f});
    launchStraightDown();
    ASSERT_TRUE(stepUntil([] { return wagonController::isDragUp; }, 1.0));
    // The search has used up this seed's draw, so it is set again for the bag to get the same one.
    engine::Random::seed(seed);
    ASSERT_TRUE(stepUntil([this] { return !hook().goldDraged; }, 3.0));
    EXPECT_TRUE(InstanceItem::isSpinach);
    EXPECT_FALSE(hook().goldDraged);
    // Spinach is the whole content of the bag; it pays no money.
    EXPECT_EQ(Player::ScoreNew, 0);
    EXPECT_EQ(minerState(), "van_noi_cong");
}

// "+100$" once showed as "+10 0$": the gaps between the pictures' edges must be even.
TEST_F(ScoringTest, AGainNumberLeavesEvenGapsBetweenItsPictures)
{
    struct Case {
        int num;
        std::vector<std::string> sprites;
    };
    // Each list reads from left to right: the sign, the digits, then picture 10 as the closing
    // currency mark. 1010 has a zero between digits and repeats both of its digits.
    const Case cases[] = {
        {1010, {"moneyGold/moneyGold", "moneyGold/moneyGold 1", "moneyGold/moneyGold 0", "moneyGold/moneyGold 1",
                "moneyGold/moneyGold 0", "moneyGold/moneyGold 10"}},
        {100, {"moneyGold/moneyGold", "moneyGold/moneyGold 1", "moneyGold/moneyGold 0", "moneyGold/moneyGold 0",
               "moneyGold/moneyGold 10"}},
        {250, {"moneyGold/moneyGold", "moneyGold/moneyGold 2", "moneyGold/moneyGold 5", "moneyGold/moneyGold 0",
               "moneyGold/moneyGold 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        engine::GameObject* number = CreateMoney::createforGold(c.num, {1, 2, 0});
        EXPECT_EQ(number->name(), std::to_string(c.num));
        EXPECT_EQ(number->transform().position(), glm::vec3(1, 2, 0));
        const auto& children = number->transform().children();
        ASSERT_EQ(children.size(), c.sprites.size());
        EXPECT_FLOAT_EQ(children.front()->position().x, 1.0f) << "the sign at the position";
        std::vector<float> gaps;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const std::string& sprite = children[i]->gameObject().getComponent<engine::SpriteRenderer>()->sprite;
            EXPECT_EQ(sprite, c.sprites[i]);
            if (i == 0) continue;
            // The left edge of this picture minus the right edge of the one before. With centres
            // at 1.0 and 1.3 and half widths of 0.1, the gap is 1.2 - 1.1 = 0.1. Comparing centres
            // alone would miss uneven gaps, as the pictures may differ in width.
            gaps.push_back(children[i]->position().x - halfWidth(c.sprites[i]) -
                           (children[i - 1]->position().x + halfWidth(c.sprites[i - 1])));
        }
        for (float gap : gaps) {
            EXPECT_GT(gap, 0.0f);
            EXPECT_NEAR(gap, gaps.front(), 1e-5f);
        }
    }

    // A loss is built from its own set of pictures, with the minus sign in front and the same
    // closing picture number.
    engine::GameObject* loss = CreateMoney::createMoneySub(7, {0, 0, 0});
    EXPECT_EQ(loss->transform().children().front()->gameObject().getComponent<engine::SpriteRenderer>()->sprite,
              "moneyGoldSub/sub");
    EXPECT_EQ(loss->transform().children().back()->gameObject().getComponent<engine::SpriteRenderer>()->sprite,
              "moneyGoldSub/moneyGold 10");
}

TEST_F(ScoringTest, APlainNumberPlacesItsDigitsEvenly)
{
    engine::GameObject* number = CreateMoney::create(100, {-1, 1, 0});
    // Here the parent stays at the origin and the digits carry the position, unlike
    // createforGold(), whose parent stands at the given point.
    EXPECT_EQ(number->transform().position(), glm::vec3(0.0f));
    const auto& digits = number->transform().children();
    ASSERT_EQ(digits.size(), 3u);
    const char* sprites[] = {"money/number_1", "money/number_0", "money/number_0"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(digits[i]->gameObject().getComponent<engine::SpriteRenderer>()->sprite, sprites[i]);
        // The digits are 0.18 apart, counted from the given x: -1.0, -0.82 and -0.64.
        EXPECT_NEAR(digits[i]->position().x, -1.0f + 0.18f * static_cast<float>(i), 1e-5f);
    }
}

TEST_F(ScoringTest, AFadingWordRisesAndGoesAfterASecond)
{
    engine::GameObject* word = world->instantiate("round-fixtures/great", {0.5f, 1.0f, 0});
    frames(1, dt);
    step(0.5);
    EXPECT_GT(word->transform().position().y, 1.2f);
    // Half the opacity after half the lifetime; by 1.1 s the word must be gone from the world.
    EXPECT_NEAR(word->getComponent<engine::SpriteRenderer>()->alpha(), 0.5f, 0.05f);
    step(0.6);
    EXPECT_EQ(count("great(Clone)"), 0);
}

} // namespace
