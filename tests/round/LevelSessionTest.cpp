/*
 * Plays levels in a simulated world and checks their clock, their money, how they are won or lost,
 * and the tools used in them. A typical test loads a level, runs one frame so that the start-up
 * code takes effect, changes static state, then steps time and reads back the session, the HUD,
 * the stored preferences or the log. A level ends when its time runs out, or when no items are
 * left and the last catch has been delivered and credited; the money is then compared with the
 * target. Much of the state is static, so the order of setting, loading and stepping matters.
 */
#include "tests/round/RoundFixture.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frame/GameControl.h"
#include "inhabitants/InstanceItem.h"
#include "inhabitants/ItemManager.h"
#include "round/GamePlayManager.h"
#include "round/GoldDragedController.h"
#include "round/Money.h"
#include "round/ScoreBar.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

class LevelSessionTest : public RoundFixture {
protected:
    // Both lookups are dereferenced unchecked, so the hud object must exist and have a child of
    // this name. Inactive children are found as well, which the button tests need to see that a
    // button is hidden.
    engine::GameObject& hud(const char* name) { return world->find("hud")->transform().find(name)->gameObject(); }
    std::string text(const char* name) { return hud(name).getComponent<engine::Text>()->text(); }

    // Returns the lines logged since the last call and empties the log. Tests also call it for
    // that effect alone, to drop what their setup logged.
    std::vector<std::string> log() { return engine::Log::takeRecent(); }

    // Matches any part of a line, so callers can leave out what surrounds the text they look for.
    static bool has(const std::vector<std::string>& lines, const std::string& text)
    {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    // Made from a resource: either the object is there or the log says the resource is missing.
    bool made(const std::vector<std::string>& lines, const std::string& resource, const std::string& object)
    {
        return world->find(object) != nullptr || has(lines, "resource not found: " + resource);
    }
};

TEST_F(LevelSessionTest, LevelsFromSixtyOnReuseTheLayoutsOfFiveToFiftyNine)
{
    // Past 59 the 55 layouts from 5 to 59 repeat: 60 - 55 gives 5, 114 - 55 gives 59, 115 - 2 * 55
    // starts over at 5, and 200 - 3 * 55 gives 35.
    const std::pair<int, const char*> cases[] = {{1, "Levels/lv1"},   {5, "Levels/lv5"},   {59, "Levels/lv59"},
                                                 {60, "Levels/lv5"},  {61, "Levels/lv6"},  {114, "Levels/lv59"},
                                                 {115, "Levels/lv5"}, {200, "Levels/lv35"}};
    for (const auto& [level, layout] : cases) EXPECT_EQ(GamePlayControl::LayoutName(level), layout) << level;
}

TEST_F(LevelSessionTest, TheAngelComesFromLevelSixAndIsIntroducedOnFive)
{
    // The check for a made object also accepts a log line about its resource, so a line left from
    // earlier could pass for one of this load.
    engine::Log::takeRecent();
    loadLevel(5);
    std::vector<std::string> lines = log();
    EXPECT_TRUE(made(lines, "angelItemZoom", "angelItemZoom(Clone)"));
    EXPECT_FALSE(made(lines, "thienthan", "thienthan"));
    EXPECT_TRUE(has(lines, "analytics screen: Level 5 Screen"));

    loadLevel(6);
    lines = log();
    EXPECT_TRUE(made(lines, "thienthan", "thienthan")) << "the angel is renamed without (Clone)";
    EXPECT_FALSE(made(lines, "angelItemZoom", "angelItemZoom(Clone)"));

    // Level 60 takes the layout of level 5, and the angel stays away here too, although the number
    // is past six.
    loadLevel(60);
    lines = log();
    EXPECT_TRUE(made(lines, "Levels/lv5", "lv5(Clone)"));
    EXPECT_FALSE(made(lines, "thienthan", "thienthan"));
    EXPECT_FALSE(has(lines, "analytics screen")) << "the endless levels send no screen";
}

TEST_F(LevelSessionTest, ALevelStartsWithSixtySecondsOrSeventyFiveWithTheClock)
{
    for (const bool clock : {false, true}) {
        loadLevel(); // after leaving the previous level, whose power-ups end with it
        // Set between the load and the first frame, because the starting time is settled when the
        // level starts up in that frame.
        InstanceItem::isClock = clock;
        frames(1, dt);
        EXPECT_EQ(session().time, clock ? 75 : 60);
        EXPECT_EQ(text("time"), clock ? "75" : "60");
        EXPECT_EQ(text("level"), "Lv.0");
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Resume"), 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("SaveMe"), 0);
    }
}

TEST_F(LevelSessionTest, TheClockCountsDownOncePerSecondAndStandsWhilePaused)
{
    loadLevel();
    frames(1, dt);
    step(3.0);
    EXPECT_EQ(session().time, 57);
    GamePlayControl::paused = true;
    step(3.0);
    EXPECT_EQ(session().time, 57);
    session().BackToGame();
    // Slightly more than two seconds, so that the second tick surely falls within the step: 57
    // goes down to 55.
    step(2.1);
    EXPECT_EQ(session().time, 55);
}

TEST_F(LevelSessionTest, WhenTimeRunsOutTheMoneyDecides)
{
    struct Case {
        std::int64_t money;
        bool won;
    };
    // 899 and 900 lie on either side of the target, so reaching it exactly is a win. 1500 also
    // beats the stored best of 1000.
    for (const Case c : {Case{899, false}, Case{900, true}, Case{1500, true}}) {
        SCOPED_TRACE(c.money);
        engine::PlayerPrefs::SetFloat("ScoreHighestKey", 1000);
        loadLevel();
        frames(1, dt);
        // The scene was loaded as level 0; from here on its end is handled as that of level 7, one
        // above the highest reached so far.
        Player::LevelCurent = 7;
        Player::LevelHighest = 6;
        Player::Score = Player::ScoreNew = c.money;
        // Two seconds are left, so the clock reaches zero within the step of 2.1 and the level
        // ends by itself.
        session().time = 2;
        log();
        step(2.1);
        ASSERT_TRUE(GamePlayControl::paused);
        EXPECT_EQ(session().time, 0);
        const std::vector<std::string> lines = log();
        EXPECT_TRUE(has(lines, c.won ? "level 7 won: money " + std::to_string(c.money) + " of 900"
                                     : "level 7 lost: money 899 of 900"));
        EXPECT_TRUE(has(lines, c.won ? "analytics screen: Win level 7 Screen" : "analytics screen: Lose level 7 Screen"));
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Resume"), c.won ? 1 : 0);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelCurentKey"), c.won ? 7 : 0);
        EXPECT_EQ(Player::LevelHighest, c.won ? 7 : 6);
        EXPECT_EQ(static_cast<std::int64_t>(engine::PlayerPrefs::GetFloat("ScoreHighestKey")),
                  c.won ? std::max<std::int64_t>(1000, c.money) : 1000);
        // The value in memory changes when the stored best is beaten: a win with 900 stays below
        // 1000 and leaves it at 0, a win with 1500 sets it to 1500.
        EXPECT_EQ(Player::ScoreHighest, c.won && c.money > 1000 ? c.money : 0);
        // A win stores 7 here; removing it lets the next case start without the key.
        engine::PlayerPrefs::DeleteKey("LevelCurentKey");
    }
}

TEST_F(LevelSessionTest, TheLastCatchIsDeliveredAndCreditedBeforeTheLevelEndsWithABonus)
{
    loadLevel();
    // With the bone gone the nugget is the last item, so catching it clears the level.
    world->destroy(world->find("bone"));
    engine::GameObject* nugget = item("small-gold", "small-gold", {0.0f, 1.0f});
    step(1.05);
    // A known value, so that the rest of the final money can be told to be the bonus.
    nugget->getComponent<StarForGold>()->setMoney(100);
    ASSERT_EQ(GamePlayControl::countItems, 1);
    launchStraightDown();
    ASSERT_TRUE(stepUntil([] { return wagonController::isDragUp; }, 1.0));
    // The count drops at the catch, before the delivery. A count of zero therefore can't end the
    // level on its own, or the nugget's money would be lost.
    EXPECT_EQ(GamePlayControl::countItems, 0);
    step(0.1);
    EXPECT_FALSE(GamePlayControl::paused) << "the catch is still on its way up";
    ASSERT_TRUE(stepUntil([] { return GamePlayControl::paused; }, 5.0));
    EXPECT_TRUE(atRest());
    EXPECT_EQ(world->findObjectOfType<Money>(), nullptr) << "its money reached the counter first";
    // The clearing bonus lies between 500 and 1200, so with the nugget's 100 the total is between
    // 600 and 1300.
    EXPECT_GE(Player::Score, 100 + 500);
    EXPECT_LE(Player::Score, 100 + 1200);
    EXPECT_EQ(Player::ScoreNew, Player::Score);
    EXPECT_GT(session().time, 50) << "with time left";
}

TEST_F(LevelSessionTest, MoneyStillFlyingToTheCounterCountsAtTheEnd)
{
    struct Case {
        std::int64_t credited, delivered;
        bool won;
    };
    // Score holds the money already credited and ScoreNew the money delivered; the difference is
    // still flying. Ending the level first raises Score to ScoreNew, so 800 credited with 900
    // delivered wins, while 899 delivered still loses.
    for (const Case c : {Case{800, 900, true}, Case{800, 899, false}, Case{900, 900, true}}) {
        SCOPED_TRACE(c.delivered);
        loadLevel();
        frames(1, dt);
        Player::Score = c.credited;
        Player::ScoreNew = c.delivered;
        log();
        session().EndGame();
        EXPECT_EQ(Player::Score, c.delivered);
        EXPECT_TRUE(has(log(), std::string(c.won ? "won" : "lost") + ": money " + std::to_string(c.delivered) + " of 900"));
    }
}

TEST_F(LevelSessionTest, PausingAndResumingNeitherStopsNorSpeedsUpTheClock)
{
    loadLevel();
    frames(1, dt);
    // 20 pauses over 8.3 seconds of play: the clock counts the play alone.
    for (int i = 0; i < 20; ++i) {
        step(0.42);
        GamePlayControl::paused = true;
        step(0.3);
        session().BackToGame();
    }
    // Eight full seconds of play leave 52, and the 20 pauses of 0.3 seconds take nothing off. The
    // fraction of a second already played is kept across the pauses, so the 0.7 below completes
    // the ninth second.
    EXPECT_EQ(session().time, 52);
    step(0.7);
    EXPECT_EQ(session().time, 51) << "the next second ticks one second of play after the last";
}

TEST_F(LevelSessionTest, ADynamiteOrMagnetInFlightDiesWithItsLevel)
{
    // Left set by a level that was left with them in flight: the next level starts without.
    GamePlayControl::isNemBom = GamePlayControl::isNemMagnet = true;
    loadLevel();
    frames(1, dt);
    EXPECT_FALSE(GamePlayControl::isNemBom);
    EXPECT_FALSE(GamePlayControl::isNemMagnet);

    // Their objects going take the flags with them.
    for (const char* resource : {"items/BoomItemActive", "items/MagnetItemActive"}) {
        SCOPED_TRACE(resource);
        GamePlayControl::isNemBom = GamePlayControl::isNemMagnet = false;
        engine::GameObject* thrown = world->instantiate(resource, {1.7f, 2.0f, 0.0f});
        ASSERT_NE(thrown, nullptr);
        frames(1, dt);
        // Raised again once the thrown object has started up, so that its destruction is what has
        // to clear its flag.
        GamePlayControl::isNemBom = GamePlayControl::isNemMagnet = true;
        wagonController::isDragUp = true; // reeling its target in
        world->destroy(thrown);
        frames(1, dt);
        // This flag is static and would otherwise stay set for the second resource.
        wagonController::isDragUp = false;
        EXPECT_FALSE(resource == std::string("items/BoomItemActive") ? GamePlayControl::isNemBom
                                                                      : GamePlayControl::isNemMagnet);
    }
}

TEST_F(LevelSessionTest, AnEmptyLevelEndsAtOnce)
{
    loadLevel();
    world->destroy(world->find("bone"));
    frames(2, dt);
    EXPECT_TRUE(GamePlayControl::paused);
    // Nothing was caught, so this money is the clearing bonus, which is at least 500.
    EXPECT_GE(Player::Score, 500);
}

// A layout file that can't be read leaves the ground empty, yet nothing was brought up: the
// level runs its minute and pays no clearing bonus (it once counted as won at once, with it).
TEST_F(LevelSessionTest, ALayoutThatCannotBeReadIsNeitherClearedNorPaidFor)
{
    const std::filesystem::path content = dir.path() / "content";
    std::filesystem::create_directories(content / "Levels");
    // The text breaks off inside a string, so it can't be parsed as JSON.
    std::ofstream(content / "Levels" / "lv0.tmj") << R"({"type": "map", "width": 80, "layers": [{"type": "objectgr)";
    // The test's own folder is listed first, so that its damaged lv0 is taken before a file of the
    // same name in the other folders.
    engine::Resources::setRoots({content.string(), std::string(HOOKSTONE_TEST_DATA_DIR "/resources"),
                                 std::string(HOOKSTONE_DATA_DIR "/resources"), std::string(HOOKSTONE_GENERATED_DIR "/resources")});
    // Without this a layout kept from an earlier load could be used and the damaged file would not
    // be read.
    engine::Resources::clearCache();
    loadLevel();
    world->destroy(world->find("bone"));
    step(1.0);
    EXPECT_TRUE(has(log(), "lv0.tmj: not valid JSON")) << "the log names the file and what is wrong";
    EXPECT_FALSE(GamePlayControl::paused);
    // One second has already passed, so waiting up to 61 more covers the full minute with some
    // margin.
    ASSERT_TRUE(stepUntil([] { return GamePlayControl::paused; }, 61.0));
    EXPECT_EQ(Player::Score, 0);
    // This is level 0, so a stored win would read as 0, the same as an absent key. Asking for the
    // key itself tells the two apart.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LevelCurentKey", engine::PrefType::Int)) << "not won";
}

TEST_F(LevelSessionTest, TheInterstitialShowsOnlyAtTheExactCount)
{
    struct Case {
        int levelStarts; // count_game when the level ends
        bool won;
        bool shows;
    };
    // A loss shows the advertisement at a count of exactly 2 and a win at exactly 3. One past the
    // mark shows nothing: neither a loss at 3 nor a win at 4.
    const Case cases[] = {{1, false, false}, {2, false, true}, {3, false, false},
                          {2, true, false},  {3, true, true},  {4, true, false}};
    loadLevel();
    frames(1, dt);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levelStarts) + (c.won ? " won" : " lost"));
        GameControl::count_game = c.levelStarts;
        Player::Score = c.won ? 900 : 0;
        log();
        // Ending the level directly lets one loaded level serve all the cases, without running its
        // clock down each time.
        session().EndGame();
        EXPECT_EQ(has(log(), "interstitial advertisement"), c.shows);
        EXPECT_EQ(GameControl::count_game, c.shows ? 0 : c.levelStarts) << "the counter keeps growing otherwise";
    }
}

TEST_F(LevelSessionTest, EveryLevelStartCountsTowardTheInterstitial)
{
    // One start adds one, so 1 becomes 2, the count at which a loss shows the advertisement.
    GameControl::count_game = 1;
    loadLevel();
    frames(1, dt);
    EXPECT_EQ(GameControl::count_game, 2);
}

TEST_F(LevelSessionTest, ContinuingAfterALossAddsTimeAndRestartsTheClock)
{
    loadLevel();
    frames(1, dt);
    session().time = 1;
    step(1.1);
    ASSERT_TRUE(GamePlayControl::paused);
    // The clock stood at 0, so adding 15 gives 15. The same call lifts the pause, and the ticking
    // goes on: two ticks later 13 are left.
    session().AddTimeAndContinue(15);
    EXPECT_FALSE(GamePlayControl::paused);
    EXPECT_EQ(session().time, 15);
    step(2.05);
    EXPECT_EQ(session().time, 13);
}

TEST_F(LevelSessionTest, DynamiteIsThrownOnlyAtSomethingBeingReeledIn)
{
    ItemManager::num = 2;
    loadLevelReady();
    // A high count keeps the level from ending as cleared, which would pause it in the middle of
    // the throws.
    GamePlayControl::countItems = 100;
    session().BoomClick();
    EXPECT_FALSE(GamePlayControl::isNemBom) << "swinging";

    // This throw comes back empty: the hook is being reeled in, but with nothing on it, so that
    // state alone must not allow a throw of dynamite.
    launchStraightDown();
    ASSERT_TRUE(stepUntil([] { return wagonController::isDragUp; }, 2.0));
    session().BoomClick();
    EXPECT_FALSE(GamePlayControl::isNemBom) << "reeling in nothing";
    // The empty hook has to come to rest first, so that the next launch is a fresh throw that can
    // meet the stone.
    ASSERT_TRUE(stepUntil(atRest, 3.0));

    item("big-stone", "big-stone", {0.0f, 1.0f});
    launchStraightDown();
    ASSERT_TRUE(stepUntil([] { return wagonController::isDragUp; }, 1.0));
    // Drops the lines of the catch, so that those checked below come from the click.
    log();
    session().BoomClick();
    EXPECT_TRUE(GamePlayControl::isNemBom);
    const std::vector<std::string> lines = log();
    EXPECT_TRUE(has(lines, "Hook.Instance.goldDraged = big-stone"));
    EXPECT_TRUE(made(lines, "items/BoomItemActive", "BoomItemActive(Clone)"));
}

TEST_F(LevelSessionTest, TheMagnetWorksOnlyOnAHookHeldByTheMagnetDevil)
{
    InstanceItem::isMagnet = true;
    loadLevel();
    frames(1, dt);
    engine::GameObject& button = hud("magnet");
    ASSERT_TRUE(button.activeSelf()) << "the magnet button shows with the power-up";
    session().MagnetClick();
    EXPECT_FALSE(GamePlayControl::isNemMagnet);
    // Sets the devil's hold directly, without playing the catch. The refused click before it
    // didn't use up the magnet, so the next one still works.
    Hook::isQuyNC = true;
    session().MagnetClick();
    EXPECT_TRUE(GamePlayControl::isNemMagnet);
    EXPECT_FALSE(button.activeSelf()) << "used once per level";
}

TEST_F(LevelSessionTest, TheDynamiteButtonShowsTheStock)
{
    ItemManager::num = 3;
    loadLevel();
    frames(1, dt);
    engine::GameObject& boom = hud("boom");
    EXPECT_TRUE(boom.activeSelf());
    EXPECT_EQ(boom.transform().find("count")->gameObject().getComponent<engine::Text>()->text(), "X 3");
    ItemManager::num = 0;
    // Brings the HUD in line with the new stock: at 0 the button is hidden rather than showing "X
    // 0".
    session().UpdateNumBoom();
    EXPECT_FALSE(boom.activeSelf());
    EXPECT_FALSE(hud("magnet").activeSelf()) << "no magnet bought";
}

TEST_F(LevelSessionTest, TheTargetBarFillsInHalfASecondAndNeverGoesBack)
{
    // Target and money are set before the load, so the bar fills to them as the level starts: 400
    // of 1000 is 0.4.
    Player::scoreTargetEndless = 1000;
    Player::Score = Player::ScoreNew = 400;
    loadLevel();
    frames(1, dt);
    ScoreBar& bar = *hud("bar").getComponent<ScoreBar>();
    step(0.55);
    EXPECT_NEAR(bar.slider->value(), 0.4f, 0.02f);
    EXPECT_EQ(bar.txtScoreCurent->text(), "400");
    EXPECT_EQ(bar.txtScoreDis->text(), "1000");

    // 300 of 1000 would be 0.3, below the 0.4 already shown, so the bar has to stay where it is.
    bar.StartCoroutine(bar.EffectLoading(0.5f, 300, 1000));
    step(0.2);
    EXPECT_NEAR(bar.slider->value(), 0.4f, 0.02f) << "a lower value leaves the bar";
    // 5000 of 1000 is capped at a full bar. Halfway through the half second the bar is halfway
    // from 0.4 to 1.0, at 0.7. The text isn't capped and ends at 5000.
    bar.StartCoroutine(bar.EffectLoading(0.5f, 5000, 1000));
    step(0.25);
    EXPECT_NEAR(bar.slider->value(), 0.7f, 0.05f);
    step(0.3);
    EXPECT_NEAR(bar.slider->value(), 1.0f, 1e-4f);
    EXPECT_EQ(bar.txtScoreCurent->text(), "5000") << "the text ends at the exact money";
}

TEST_F(LevelSessionTest, TheMoneyMarkerRisesWithTheMoney)
{
    struct Case {
        long long score, target;
        int level;
        float y;
    };
    // The marker climbs 0.38 from 1.02 in proportion to the money: 500 of 1000 gives 1.02 + 0.19 =
    // 1.21. From the target on it stays at 1.4, even with five times the money. At levels 31, 60
    // and 86 it stands 0.2 higher, but not at 61, so the raise depends on ranges of levels and
    // doesn't simply start at 31.
    const Case cases[] = {{0, 1000, 1, 1.02f},    {500, 1000, 1, 1.21f},  {999, 1000, 1, 1.02f + 0.99f * 0.38f},
                          {1000, 1000, 1, 1.4f},  {5000, 1000, 1, 1.4f},  {0, 1000, 31, 1.22f},
                          {1000, 1000, 60, 1.6f}, {1000, 1000, 61, 1.4f}, {1000, 1000, 86, 1.6f}};
    for (const Case& c : cases)
        EXPECT_NEAR(GoldDragedController::height(c.score, c.target, c.level), c.y, 1e-4f) << c.score << " at level " << c.level;
}

} // namespace
