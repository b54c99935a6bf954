/*
 * Lets the fat devil eat nuggets, lose them, be caught and wander, and compares money, tags, item
 * count and score along the way. Most tests place a nugget and a devil close together, wait for
 * isEat and then step by fixed times, since the meal follows a fixed timetable. The first test
 * spells that timetable out and the later ones rely on its numbers. Fields of the devil are
 * overwritten where a test needs it to hold still or leave its meal.
 */
#include "tests/round/RoundFixture.h"

#include "inhabitants/QuyBeo.h"
#include "round/EmotionalWordScript.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Animator.h"

#include <set>

namespace {

class FatDevilTest : public RoundFixture {
protected:
    // A nugget as the layouts make it: from its template, named and tagged after it.
    engine::GameObject* nugget(const std::string& kind, glm::vec2 at)
    {
        engine::GameObject* o = world->instantiate("prefabs/" + kind, {at, 0});
        o->setName(kind);
        // Sets the starting values of the meal timetable: 500, 250 and 100. Another kind would get
        // 100.
        o->getComponent<StarForGold>()->setMoney(kind == "big-gold" ? 500 : kind == "normal-gold" ? 250 : 100);
        return o;
    }

    QuyBeo* devil(glm::vec2 at)
    {
        engine::GameObject* o = world->instantiate("prefabs/QuyBeo", {at, 0});
        o->setName("QuyBeo");
        return o->getComponent<QuyBeo>();
    }

    // Keeps the devil from wandering off: no turn and no drift for a long while.
    static void hold(QuyBeo& d)
    {
        // Sideways wandering goes on after this; a test that needs the devil to stay in place must
        // clear move as well.
        d.delay = d.delay2 = 1000;
        d.r = 0;
    }

    static int moneyOf(const engine::Ref<engine::GameObject>& o) { return o->getComponent<StarForGold>()->getMoney(); }

    // Steps until the devil has chosen its nugget; the seconds counted from there on.
    void stepUntilEating(QuyBeo& d) { ASSERT_TRUE(stepUntil([&] { return d.isEat; }, 1.0)); }

    // Counts the words alive at the moment, not those shown so far.
    int popups() const { return static_cast<int>(world->findObjectsOfType<EmotionalWordScript>().size()); }
};

TEST_F(FatDevilTest, ABigNuggetIsEatenBiteByBiteInTwentyTwoSeconds)
{
    loadLevel();
    nugget("big-gold", {2.0f, -1.0f});
    QuyBeo* d = devil({2.3f, -1.0f});
    const engine::Ref<engine::GameObject> self = &d->gameObject();
    stepUntilEating(*d);
    const int counted = GamePlayControl::countItems;

    struct Moment {
        double at; // seconds since the devil chose the nugget
        const char* kind;
        int money;
        bool biting;
    };
    // A bite takes 50 about every 2 s. The big nugget goes from 500 to 300 in four bites, and the
    // next step turns it into a normal one worth 250. Two bites bring that to 150, then a small
    // one worth 100 takes over, is bitten to 50 and is gone by 22 s. The samples lie between the
    // steps, not on them.
    const Moment timeline[] = {
        {0.5, "big-gold", 500, false},     {1.5, "big-gold", 500, true},      {3.5, "big-gold", 450, true},
        {5.5, "big-gold", 400, true},      {7.5, "big-gold", 350, true},      {9.5, "big-gold", 300, true},
        {10.5, "big-gold", 300, true},     {11.5, "normal-gold", 250, true},  {13.5, "normal-gold", 200, true},
        {15.5, "normal-gold", 150, true},  {16.5, "normal-gold", 150, true},  {17.5, "small-gold", 100, true},
        {20.5, "small-gold", 50, true},    {21.5, "small-gold", 50, true},
    };
    double now = 0;
    int shown = 0;
    int before = popups();
    for (const Moment& m : timeline) {
        SCOPED_TRACE(m.at);
        // The small margin keeps rounding in the summed steps from running one frame too many.
        for (; now < m.at - 1e-9; now += dt) {
            frames(1, dt);
            const int alive = popups();
            // Only rises are added up, because the number alive falls again whenever a word
            // disappears.
            if (alive > before) shown += alive - before;
            before = alive;
        }
        ASSERT_TRUE(d->o);
        // From 11.5 s on the devil has to hold the replacement, not the nugget it first chose.
        EXPECT_EQ(d->o->name(), m.kind);
        EXPECT_EQ(d->o->tag(), m.kind);
        EXPECT_EQ(moneyOf(d->o), m.money);
        // The devil still moves at 0.5 s, before biting starts, and must stand still in all later
        // samples.
        EXPECT_EQ(d->move, !m.biting);
        // Exactly one nugget at each sample: a change neither leaves the old one behind nor makes
        // two.
        EXPECT_EQ(world->countWithTag("big-gold") + world->countWithTag("normal-gold") + world->countWithTag("small-gold"), 1);
        EXPECT_EQ(GamePlayControl::countItems, counted) << "a smaller nugget is still the same valuable";
    }
    // Brings the time to 22.5 s, just past the end of the meal.
    step(1.0);
    // Four bites of the big nugget, its change, two bites of the normal one, its change, one of the small one.
    EXPECT_EQ(shown, 9);
    EXPECT_FALSE(d->isEat);
    EXPECT_TRUE(d->move);
    EXPECT_EQ(world->countWithTag("small-gold"), 0);
    EXPECT_EQ(GamePlayControl::countItems, counted - 1);
    ASSERT_TRUE(self);
    EXPECT_FALSE(d->gameObject().getComponent<engine::Animator>()->GetBool("isEat"));
}

TEST_F(FatDevilTest, TwoDevilsOnOneNuggetLeaveOneReplacementAndOneLoss)
{
    loadLevel();
    nugget("big-gold", {-2.0f, -1.0f});
    QuyBeo* first = devil({-2.25f, -1.0f});
    QuyBeo* second = devil({-1.75f, -1.0f});
    ASSERT_TRUE(stepUntil([&] { return first->isEat && second->isEat; }, 1.0));
    // Both must hold the very same nugget, or the rest of the test would not show them competing
    // for it.
    EXPECT_EQ(first->o, second->o);
    const int counted = GamePlayControl::countItems;

    // The single devil's timetable has the big nugget replaced between 10.5 and 11.5 s.
    step(11.5);
    EXPECT_EQ(world->countWithTag("normal-gold"), 1) << "the nugget is replaced once";
    EXPECT_EQ(world->countWithTag("big-gold"), 0);
    // Which of the two gets the replacement is left open; the roles are read from the outcome, and
    // exactly one may go on eating.
    const bool firstEats = first->isEat;
    QuyBeo& eater = firstEats ? *first : *second;
    QuyBeo& loser = firstEats ? *second : *first;
    EXPECT_TRUE(eater.isEat);
    EXPECT_TRUE(eater.isNormalGold);
    EXPECT_FALSE(loser.isEat) << "its nugget is gone: it wanders again";
    EXPECT_TRUE(loser.move);
    EXPECT_FALSE(loser.isNormalGold);

    // Together with the 11.5 s before, 22.5 s, enough for the whole meal of 22 s.
    step(11.0);
    EXPECT_FALSE(eater.isEat);
    EXPECT_EQ(world->countWithTag("small-gold") + world->countWithTag("normal-gold"), 0);
    EXPECT_EQ(GamePlayControl::countItems, counted - 1) << "one valuable was eaten, once";
}

TEST_F(FatDevilTest, ANuggetSnatchedWhileBeingEatenPaysWhatIsLeftAndTheDevilWandersOn)
{
    loadLevel();
    nugget("big-gold", {0.0f, -1.5f});
    // Below the nugget, so the hook reaches the nugget first.
    QuyBeo* d = devil({0.0f, -1.9f});
    stepUntilEating(*d);
    // By the timetable three bites are done at 7.5 s: 500 - 3 * 50 = 350.
    step(7.5);
    ASSERT_EQ(moneyOf(d->o), 350);

    const std::int64_t before = Player::ScoreNew;
    launchStraightDown();
    ASSERT_TRUE(stepUntil([] { return wagonController::isDragUp; }, 2.0));
    ASSERT_TRUE(Hook::Instance->goldDraged);
    // It is still the big nugget by name, as the change to a normal one comes later, but it
    // carries the reduced value.
    EXPECT_EQ(Hook::Instance->goldDraged->name(), "big-gold");
    EXPECT_EQ(moneyOf(Hook::Instance->goldDraged), 350);
    // Gives the devil frames in which to notice that its nugget has been taken.
    frames(2);
    EXPECT_FALSE(d->isEat);
    EXPECT_TRUE(d->move);
    ASSERT_TRUE(stepUntil(atRest, 30.0));
    frames(2);
    EXPECT_EQ(Player::ScoreNew - before, 350);
}

TEST_F(FatDevilTest, TheHookCatchesTheDevilWorthTwentyAndItsNuggetStays)
{
    loadLevel();
    engine::GameObject* food = nugget("normal-gold", {1.5f, -1.0f});
    QuyBeo* eating = devil({1.7f, -1.0f});
    stepUntilEating(*eating);
    // One bite is done after 3.5 s, which leaves 250 - 50 = 200.
    step(3.5);
    ASSERT_EQ(moneyOf(food), 200);
    // The devil's collider is a trigger: the hook running out must still catch it.
    eating->move = true;
    // Moved by hand into the path of a hook thrown straight down. Clearing isEat and setting move
    // takes the devil off its meal first.
    eating->gameObject().transform().setPosition({0, 0.6f, 0});
    eating->isEat = false;
    hold(*eating);
    const engine::Ref<engine::GameObject> levelDevil = &eating->gameObject();
    const int counted = GamePlayControl::countItems;
    const std::int64_t before = Player::ScoreNew;

    launchStraightDown();
    ASSERT_TRUE(stepUntil([] { return wagonController::isDragUp; }, 2.0));
    // What hangs on the hook is a copy, not the devil of the level; levelDevil is checked
    // separately and must be gone.
    engine::GameObject* copy = Hook::Instance->goldDraged.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "QuyBeo");
    frames(1);
    EXPECT_EQ(copy->getComponent<QuyBeo>(), nullptr) << "the carried devil does nothing";
    EXPECT_EQ(copy->getComponent<engine::Animator>()->currentStateName(), "QuyBeoChet");
    EXPECT_FALSE(levelDevil);
    ASSERT_TRUE(stepUntil(atRest, 30.0));
    frames(2);
    EXPECT_EQ(Player::ScoreNew - before, 20);
    // The catch pays its 20 but adds nothing to the combo, and below it does not lower the item
    // count.
    EXPECT_EQ(Hook::countCombo, 0);
    EXPECT_EQ(GamePlayControl::countItems, counted);
    EXPECT_EQ(moneyOf(food), 200);
}

TEST_F(FatDevilTest, NeitherTheHookNorWhatItCarriesIsFood)
{
    loadLevel();
    item("small-gold", "small-gold", {0.0f, 0.8f});
    step(1.05);
    launchStraightDown();
    ASSERT_TRUE(stepUntil([] { return wagonController::isDragUp; }, 2.0));
    frames(1);
    ASSERT_TRUE(Hook::Instance->goldDraged);
    // Reeling in, the hook passes through a devil with the nugget hanging under it.
    QuyBeo* d = devil(glm::vec2(Hook::Instance->goldDraged->transform().position()));
    frames(1);
    // Held only after the devil's first frame, so nothing set up in that frame can replace these
    // values.
    hold(*d);
    // Stops the sideways movement that hold leaves running, so the devil stays where the hook and
    // its nugget pass.
    d->move = false;
    frames(3);
    EXPECT_FALSE(d->isEat);
    EXPECT_FALSE(d->o);
    EXPECT_EQ(Hook::Instance->goldDraged->name(), "small-gold") << "a reeling hook catches nothing more";
}

TEST_F(FatDevilTest, WanderingTurnsAtTheSidesAndDriftsBackIntoTheBand)
{
    loadLevel();
    struct Case {
        glm::vec2 at;
        bool facingRight;
        bool endsFacingRight;
    };
    const Case cases[] = {
        {{3.99f, -1.0f}, true, false}, // reaches x 4: turns left
        {{-3.99f, -1.0f}, false, true}, // reaches x -4: turns right
        {{1.0f, -1.0f}, false, false},  // goes on left
        {{1.0f, -1.0f}, true, true},    // goes on right
    };
    for (const Case& c : cases) {
        QuyBeo* d = devil(c.at);
        frames(1);
        hold(*d);
        // Without rotation this devil faces and moves left; a half turn about y makes it go right.
        d->gameObject().transform().setRotation(c.facingRight ? engine::quatFromEuler({0, 180, 0}) : glm::quat(1, 0, 0, 0));
        // Put back to the exact start, since the first frame may already have moved it.
        d->gameObject().transform().setPosition({c.at, 0});
        step(0.5);
        const engine::Transform& t = d->gameObject().transform();
        EXPECT_EQ(t.right().x < 0, c.endsFacingRight) << c.at.x;
        // 0.5 s at 0.4 units a second make 0.2. A devil that turns at 4 first goes 0.01 out and
        // the same back, ending about 0.18 from its start, which the tolerance of 0.03 covers.
        EXPECT_NEAR(std::abs(t.position().x - c.at.x), 0.2f, 0.03f) << "0.4 units a second";
        world->destroy(&d->gameObject());
    }

    QuyBeo* high = devil({0.0f, 0.5f});
    frames(1);
    hold(*high);
    // hold has just set this to 0, where a change of sign would not be visible.
    high->r = 0.5f;
    std::vector<float> drift;
    for (int i = 0; i < 4; ++i) {
        frames(1);
        drift.push_back(high->r);
    }
    // Exact comparison is fine here: changing the sign of a float does not round.
    EXPECT_EQ(drift, (std::vector<float>{-0.5f, 0.5f, -0.5f, 0.5f})) << "above the band the drift flips every frame";
}

TEST_F(FatDevilTest, NothingMovesWhileTheLevelIsPaused)
{
    loadLevel();
    nugget("big-gold", {2.0f, -1.0f});
    QuyBeo* d = devil({2.3f, -1.0f});
    stepUntilEating(*d);
    step(3.5);
    GamePlayControl::paused = true;
    const glm::vec3 at = d->gameObject().transform().position();
    const float eaten = d->timeEat;
    // Unpaused, 8.5 s of eating would have brought the nugget down to 350, so the 450 below shows
    // that no bite was taken.
    step(5.0);
    EXPECT_EQ(d->gameObject().transform().position(), at);
    EXPECT_EQ(d->timeEat, eaten);
    EXPECT_EQ(moneyOf(d->o), 450);
}

} // namespace
