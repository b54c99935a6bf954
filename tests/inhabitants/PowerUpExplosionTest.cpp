/*
 * Sets off the bum prefab beside hand-placed items and checks what it destroys, which counters it
 * lowers, how it shakes the camera and what a pause does to it. A test places its items, sets the
 * static counters it cares about, calls explode and then lets allFaded run the world until the
 * parts are gone. Most results are read only after that wait, because a blast can set off others.
 */
#include "tests/round/RoundFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "inhabitants/bumScript.h"
#include "round/gold.h"
#include "round/gold_left.h"

#include <cmath>

namespace {

class PowerUpExplosionTest : public RoundFixture {
protected:
    engine::GameObject* explode(glm::vec2 at)
    {
        return world->instantiate("prefabs/bum", {at, 0});
    }

    // Steps until every explosion has faded away.
    bool allFaded(double seconds = 4.0)
    {
        // Finding neither name means that no explosion in the world has such a part left, so
        // chained blasts are waited for as well. Before the first explode the condition is already
        // true, so the call has to come after it.
        return stepUntil([this] { return world->find("exp1") == nullptr && world->find("exp3") == nullptr; }, seconds);
    }

    static bool gone(const engine::Ref<engine::GameObject>& o) { return !o || o->destroyed(); }

    engine::GameObject* camera()
    {
        // The camera is created by hand under this name; z -10 is the depth that must stay
        // unchanged while it shakes.
        engine::GameObject* view = world->createObject("Main Camera");
        view->transform().setPosition({0, 0, -10});
        view->addComponent<engine::Camera>();
        world->awaken(*view);
        return view;
    }
};

TEST_F(PowerUpExplosionTest, AnExplosionDestroysTheValuablesItReachesAndNothingElse)
{
    const char* valuables[] = {"small-stone", "big-stone", "mystery-bag", "small-gold", "normal-gold",
                               "big-gold",    "gem2",      "gem_love",    "bat_diamond", "bat",
                               "break",       "skull-dinosaurs", "bone"};
    const char* others[] = {"QuyBeo", "QuyAnTrom", "quy_nam_cham", "hook", "MagnetItemActive(Clone)", "thienthan"};
    std::vector<engine::Ref<engine::GameObject>> hit, spared;
    int n = 0;
    // Spreads the items on a circle of radius 0.4, each 0.35 radians on from the one before. Both
    // lists share n, so the 19 items run from angle 0 to 18 * 0.35 = 6.3, just over a full turn.
    auto around = [&n] {
        const float angle = 0.35f * static_cast<float>(n++);
        return glm::vec2(0.4f * std::cos(angle), 0.4f * std::sin(angle));
    };
    // Every item gets the tag "Untagged", so it is the name that has to separate valuables from
    // the rest.
    for (const char* name : valuables) hit.emplace_back(item(name, "Untagged", around()));
    for (const char* name : others) spared.emplace_back(item(name, "Untagged", around()));
    GamePlayControl::countItems = 20;

    explode({0, 0});
    ASSERT_TRUE(allFaded());
    for (const auto& o : hit) EXPECT_TRUE(gone(o));
    for (const auto& o : spared) EXPECT_FALSE(gone(o)) << o->name();
    EXPECT_EQ(GamePlayControl::countItems, 20 - 13) << "each counted once, though three parts touch it";
    EXPECT_EQ(world->find("bum(Clone)"), nullptr) << "the explosion goes with its parts";
}

TEST_F(PowerUpExplosionTest, BarrelsExplodeInAChainWithoutCountingAsValuables)
{
    // Each explosion reaches about two units; the barrels stand a little closer than that.
    const engine::Ref<engine::GameObject> barrels[] = {item("boom", "Untagged", {1.5f, 0}), item("bat_bom", "Untagged", {3.0f, 0}),
                                                       item("boom", "Untagged", {4.5f, 0})};
    // The barrels stand at 1.5, 3 and 4.5, so each blast has to carry only 1.5 units to the next.
    // This nugget is 6 units from the first blast but 1.5 from the last barrel, while the one at
    // -3 is 3 units from the nearest blast.
    const engine::Ref<engine::GameObject> atTheEnd = item("small-gold", "small-gold", {6.0f, 0});
    const engine::Ref<engine::GameObject> outOfReach = item("small-gold", "small-gold", {-3.0f, 0});
    GamePlayControl::countItems = 5;

    explode({0, 0});
    // Up to four blasts follow one another, hence the longer limit.
    ASSERT_TRUE(allFaded(8.0));
    for (const auto& barrel : barrels) EXPECT_TRUE(gone(barrel));
    EXPECT_TRUE(gone(atTheEnd)) << "reached by the last barrel's explosion";
    EXPECT_FALSE(gone(outOfReach));
    // Only the nugget at the end is taken off: 5 - 1 = 4, with nothing deducted for the three
    // barrels.
    EXPECT_EQ(GamePlayControl::countItems, 4);
}

TEST_F(PowerUpExplosionTest, TakingAWizardsTreasureAngersHimAndNotTheOtherWizard)
{
    // The last parameter only lets the compiler deduce Circle; callers pass a typed null that is
    // never read. The component is added after item() has returned, so the object is awakened once
    // more.
    auto circling = [this]<class Circle>(const char* name, const char* tag, glm::vec2 at, Circle*) {
        engine::GameObject* o = item(name, tag, at);
        o->addComponent<Circle>();
        world->awaken(*o);
        return engine::Ref<engine::GameObject>(o);
    };
    const engine::Ref<engine::GameObject> treasures[] = {
        circling("pink-gem", "diamond", {0.3f, 0}, static_cast<gold*>(nullptr)),
        circling("small-gold_DW", "small-gold_DW", {-0.3f, 0}, static_cast<gold*>(nullptr)),
        circling("small-gold_DW", "small-gold_DW", {0, -0.3f}, static_cast<gold_left*>(nullptr)),
        item("green-gem", "diamond", {0, 0.3f})};
    // Two treasures carry gold and one carries gold_left, so the counts go from 5 to 3 and from 5
    // to 4. The green gem carries neither and lowers only countItems, which falls by all four to
    // 0.
    gold::count = 5;
    gold_left::count = 5;
    GamePlayControl::countItems = 4;
    explode({0, 0});
    ASSERT_TRUE(allFaded());
    for (const auto& o : treasures) EXPECT_TRUE(gone(o));
    EXPECT_EQ(gold::count, 3) << "the green gem was not his";
    EXPECT_EQ(gold_left::count, 4) << "each wizard counts the treasures of his own circle";
    EXPECT_EQ(GamePlayControl::countItems, 0);
}

TEST_F(PowerUpExplosionTest, TheCameraShakesForASecondAndIsPutBackForTheLevel)
{
    struct Case {
        int level;
        float restY;
    };
    // The levels sit on both sides of each change: the rest height is 0 at 45, 0.13 at 46 and 60,
    // and 0 again at 61.
    for (const Case c : {Case{1, 0}, Case{45, 0}, Case{46, 0.13f}, Case{60, 0.13f}, Case{61, 0}}) {
        SCOPED_TRACE(c.level);
        Player::LevelCurent = c.level;
        engine::GameObject* view = camera();
        explode({0, 0});
        bool moved = false;
        // Half a second of frames, all within the shake. Each offset must stay within 0.02, and
        // one frame off centre is enough to set moved.
        for (int i = 0; i < 30; ++i) {
            frames(1, dt);
            const glm::vec3 at = view->transform().position();
            EXPECT_LE(std::abs(at.x), 0.02f);
            EXPECT_LE(std::abs(at.y), 0.02f);
            EXPECT_EQ(at.z, -10.0f);
            moved = moved || at.x != 0 || at.y != 0;
        }
        EXPECT_TRUE(moved);
        ASSERT_TRUE(allFaded());
        // The camera goes to the rest place of the level, not to where it was: at level 46 it
        // started at y 0 and ends at 0.13.
        EXPECT_EQ(view->transform().position(), glm::vec3(0, c.restY, -10));
        // Removed with a frame to spare, so the next case does not meet two cameras of the same
        // name.
        world->destroy(view);
        frames(1, dt);
    }
}

TEST_F(PowerUpExplosionTest, ThePausedGameHoldsTheExplosion)
{
    const engine::Ref<engine::GameObject> nugget = item("small-gold", "small-gold", {0.8f, 0});
    GamePlayControl::paused = true;
    explode({0, 0});
    step(1.0);
    // After a whole paused second the part still has its starting scale of 0.1 and has not reached
    // the nugget.
    EXPECT_NEAR(world->find("exp1")->transform().localScale().x, 0.1f, 1e-5f);
    EXPECT_FALSE(gone(nugget));
    GamePlayControl::paused = false;
    ASSERT_TRUE(allFaded());
    EXPECT_TRUE(gone(nugget));
}

} // namespace
