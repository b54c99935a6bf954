// The guardian angel, its heart, its entrance, and the first-time tips of the creatures.

#include "tests/round/RoundFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "inhabitants/HeartAngel.h"
#include "inhabitants/QuyAnTrom.h"
#include "inhabitants/ThienThan.h"
#include "inhabitants/angelZoomController.h"
#include "inhabitants/tip.h"

namespace {

class AngelTest : public RoundFixture {
protected:
    engine::GameObject* angel(glm::vec3 at = {0, 2.1f, -1})
    {
        engine::GameObject* o = world->instantiate("thienthan", at);
        o->setName("thienthan");
        return o;
    }

    // The plain name keeps this heart apart from the flying copy, which the tests look for as
    // "angelItem(Clone)".
    engine::GameObject* heart(glm::vec2 at)
    {
        engine::GameObject* o = world->instantiate("prefabs/angelItem", {at, 0});
        o->setName("angelItem");
        return o;
    }
};

TEST_F(AngelTest, AHeartBroughtUpFliesToTheAngelWhichHoldsItForTheLevel)
{
    // Marks the heart's tip as already seen. Otherwise it would show now and pause the level.
    engine::PlayerPrefs::SetInt("tipTraiTim", 1);
    loadLevelReady();
    // The angel stands off to the side while the heart lies straight below the hook, so the heart
    // has to fly across to it.
    angel({1.0f, 2.1f, -1});
    heart({0, 0});
    frames(1);
    EXPECT_FALSE(ThienThan::heart);
    launchStraightDown();
    ASSERT_TRUE(stepUntil([&] { return world->find("angelItem(Clone)") != nullptr; }, 5)) << "the copy leaves the hook";
    EXPECT_EQ(Player::ScoreNew, 0) << "a heart is worth nothing";
    // The flag turns true only when the copy arrives, not when the heart leaves the hook.
    ASSERT_TRUE(stepUntil([] { return ThienThan::heart; }, 3));
    frames(1);
    EXPECT_EQ(world->find("angelItem(Clone)"), nullptr) << "the angel took it";
    EXPECT_EQ(world->find("angelItem"), nullptr);
    EXPECT_FALSE(Hook::Instance->goldDraged);
}

TEST_F(AngelTest, AHeartWithNoAngelToGoToWaitsForTheEntranceOrIsLost)
{
    engine::PlayerPrefs::SetInt("tipTraiTim", 1);
    engine::PlayerPrefs::SetInt("tipThienThan", 1);
    loadLevel();
    engine::GameObject* carried = heart({0, 1.2f});
    frames(1);
    // flyToAngel works on a copy, so the carried heart can be destroyed right after. With neither
    // an angel nor its entrance in the level, no copy remains.
    HeartAngel::flyToAngel(*carried);
    world->destroy(carried);
    frames(2);
    EXPECT_EQ(world->find("angelItem(Clone)"), nullptr) << "no angel in this level: it is gone";
    EXPECT_FALSE(ThienThan::heart);

    // Same steps as before, but now the entrance is running, so the copy must wait for the angel
    // it will leave behind.
    world->instantiate("angelItemZoom", {0, 1.5f, 0});
    carried = heart({0, 1.2f});
    frames(1);
    HeartAngel::flyToAngel(*carried);
    world->destroy(carried);
    frames(2);
    EXPECT_NE(world->find("angelItem(Clone)"), nullptr) << "the angel is on its way";
    ASSERT_TRUE(stepUntil([] { return ThienThan::heart; }, 8)) << "and takes it once it is there";
}

TEST_F(AngelTest, TheEntranceGrowsBlinksShrinksAndLeavesTheAngel)
{
    engine::PlayerPrefs::SetInt("tipThienThan", 1);
    loadLevel();
    engine::GameObject* entrance = world->instantiate("angelItemZoom", {0, 1.5f, 0});
    auto* zoom = entrance->getComponent<angelZoomController>();
    // zoomInc turns false when the growing ends. By then the entrance has moved from x 0 to about
    // 1.8.
    ASSERT_TRUE(stepUntil([&] { return !zoom->zoomInc; }, 1));
    EXPECT_NE(world->find("holyExplosionBase(Clone)"), nullptr);
    EXPECT_NEAR(entrance->transform().position().x, 1.8f, 0.1f) << "it came to the right";
    step(1.0);
    EXPECT_FALSE(zoom->zoomDec) << "still blinking";
    // Unlike a plain pointer, a Ref turns false once its object is destroyed, so it can still be
    // tested after the entrance is gone.
    engine::Ref<engine::GameObject> gone = entrance;
    ASSERT_TRUE(stepUntil([] { return engine::World::current().find("thienthan") != nullptr; }, 3));
    frames(1);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(ThienThan::move);
    EXPECT_FALSE(ThienThan::heart);
}

TEST_F(AngelTest, TheAngelWandersInItsBandAndStopsWhilePaused)
{
    loadLevel();
    engine::GameObject* a = angel();
    // Twenty seconds give the angel time to leave its band if nothing held it: 1.3 to either side,
    // and 0.2 above or below its starting height of 2.1.
    step(20);
    const glm::vec3 at = a->transform().position();
    EXPECT_LE(std::abs(at.x), 1.3f);
    EXPECT_GT(at.y, 1.9f);
    EXPECT_LT(at.y, 2.3f);
    GamePlayControl::paused = true;
    step(1);
    // Compared exactly, as a paused angel must not move at all.
    EXPECT_EQ(a->transform().position(), at);
}

// Each creature's first appearance shows its tip once per installation; some pause the level
// until the tip has faded.
TEST_F(AngelTest, EachTipIsShownOnceAndSomePauseUntilItHasFaded)
{
    struct Case {
        const char* key;
        const char* creature;
        bool pauses;
    };
    const Case cases[] = {
        {"tipQuyAnTrom", "QuyAnTrom", true},
        {"tipTraiTim", "prefabs/angelItem", true},
        {"tipThienThan", "angelItemZoom", false},
        {"tipQuyNamCham", "prefabs/quy_nam_cham", false},
        {"tipPhuThuy", "prefabs/Dark_Wizard", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A fresh level for each case, so no tip or pause is left from the one before.
        loadLevel();
        world->instantiate(c.creature, {0, 0, 0});
        frames(1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key), 1);
        const std::string tipName = std::string(c.key) + "(Clone)";
        ASSERT_NE(world->find(tipName), nullptr);
        EXPECT_EQ(GamePlayControl::paused, c.pauses);
        // The tip is still there after 4.5 seconds and must be gone within 3 more. It also has to
        // fade while the level is paused, or the pause would never lift.
        step(4.5);
        EXPECT_NE(world->find(tipName), nullptr) << "grown in and held";
        ASSERT_TRUE(stepUntil([&] { return world->find(tipName) == nullptr; }, 3));
        EXPECT_FALSE(GamePlayControl::paused);

        // The same creature again in the same level: the stored key alone must keep the tip away.
        world->instantiate(c.creature, {0, 0, 0});
        frames(1);
        EXPECT_EQ(world->find(tipName), nullptr) << "shown once";
    }
}

// A tip lifts only the pause it made, and not while the level's end holds the level.
TEST_F(AngelTest, AFadingTipLeavesAPauseItDidNotMake)
{
    struct Case {
        const char* key;
        const char* creature;
        bool levelEnds; // else something else pauses the level, as the pause popup does
    };
    const Case cases[] = {
        {"tipQuyNamCham", "prefabs/quy_nam_cham", false},
        {"tipQuyNamCham", "prefabs/quy_nam_cham", true},
        {"tipTraiTim", "prefabs/angelItem", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.levelEnds ? ", level ended" : ", paused elsewhere"));
        // Two cases use the same key, and a tip already marked as seen wouldn't show again.
        engine::PlayerPrefs::DeleteKey(c.key);
        loadLevel();
        frames(1);
        world->instantiate(c.creature, {0, 0, 0});
        frames(1);
        // The heart's tip has made its own pause by now, and the level's end comes on top of it.
        // The magnet creature's tip makes none, so there the pause comes wholly from elsewhere.
        if (c.levelEnds) {
            session().EndGame();
        } else {
            GamePlayControl::paused = true;
        }
        const std::string tipName = std::string(c.key) + "(Clone)";
        // The tip has to fade in spite of the pause, and the pause must outlast it.
        ASSERT_TRUE(stepUntil([&] { return world->find(tipName) == nullptr; }, 8));
        EXPECT_TRUE(GamePlayControl::paused);
    }
}

} // namespace
