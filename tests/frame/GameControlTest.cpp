/*
 * Checks the persistent game timer against a real preference store and a clock the tests set by
 * hand: stamina that returns one point at a time, and a gem bonus paid once a calendar day. Stored
 * values have to be in place before start(), because gems, stamina and the last bonus date are
 * taken from the store as the timer comes up. Time then passes in two ways: runFor() plays frames
 * for the stamina countdown, while HeadlessRunner scripts move the clock for the bonus date.
 * Results are read both from Player, the values in memory, and from PlayerPrefs, the stored ones.
 */
#include "frame/GameControl.h"

#include "app/runner/HeadlessRunner.h"
#include "config/GameConfig.h"
#include "engine/core/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "profile/Player.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WorldFixture.h"

#include <algorithm>
#include <sstream>

using engine::PlayerPrefs;

namespace {

class GameControlTest : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        PlayerPrefs::open(dir.file("prefs.sqlite"));
        setClock("2024-03-01T10:00:00");
    }
    void TearDown() override
    {
        // The world goes first, so that whatever its objects do while being torn down still finds
        // the store open.
        WorldFixture::TearDown();
        PlayerPrefs::close();
    }

    static void setClock(const char* text)
    {
        double t = 0;
        ASSERT_TRUE(engine::Clock::parse(text, t));
        engine::Clock::set(t);
    }

    // The persistent timer as the first scene brings it, started.
    GameControl& start()
    {
        engine::GameObject* o = world->createObject("GameControl");
        auto* control = o->addComponent<GameControl>();
        world->awaken(*o);
        frames(1);
        return *control;
    }

    // Frames are counted at 60 a second, and the 0.5 rounds to the nearest whole one: 150.1 s
    // gives 9006 frames. The extra tenth in some calls is six frames of slack past a countdown's
    // end.
    void runFor(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

    TempDirectory dir;
};

TEST_F(GameControlTest, AFreshProfileGetsTheDailyBonusOnTopOfTheStartingGems)
{
    start();
    EXPECT_EQ(Player::Diamond, GameConfig::DiamonDefault + 20);
    // The stored total of 40 pins the starting gems at 20. The bonus date is kept as midnight of
    // the day, not as the 10:00 at which it was paid.
    EXPECT_EQ(static_cast<int>(PlayerPrefs::GetFloat("Diamond")), 40);
    EXPECT_EQ(PlayerPrefs::GetString("TimeBonus"), "2024-03-01T00:00:00");
}

TEST_F(GameControlTest, StaminaBelowTheLimitComesBackOnePointEveryFiveMinutes)
{
    PlayerPrefs::SetInt("Stamina", 9);
    GameControl& control = start();
    EXPECT_TRUE(control.staminaCountdownRunning());
    runFor(150);
    EXPECT_EQ(Player::Stamina(), 9);
    EXPECT_NEAR(control.dumpFields()["_time"].get<float>(), 150.0f, 0.1f) << "what the menu shows";
    // 150 + 150.1 s takes the countdown just past 300 s, which is worth one point, and 10 is the
    // limit, so no new countdown follows.
    runFor(150.1);
    EXPECT_EQ(Player::Stamina(), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("Stamina"), 10);
    EXPECT_FALSE(control.staminaCountdownRunning()) << "regeneration stops at the limit";
    runFor(400);
    EXPECT_EQ(Player::Stamina(), 10);
}

TEST_F(GameControlTest, FullStaminaRunsNoCountdown)
{
    PlayerPrefs::SetInt("Stamina", 12); // bought with gems
    GameControl& control = start();
    EXPECT_FALSE(control.staminaCountdownRunning());
    // One second beyond a full five minutes: stamina above the limit of 10 is neither raised nor
    // cut back to it.
    runFor(301);
    EXPECT_EQ(Player::Stamina(), 12);
}

TEST_F(GameControlTest, SpendingStaminaTwiceKeepsASingleCountdown)
{
    GameControl& control = start();
    ASSERT_FALSE(control.staminaCountdownRunning());
    // SetStamina takes a change, not a new value: -1 turns the starting 10 into 9, which is below
    // the limit and sets the countdown going.
    Player::SetStamina(-1);
    EXPECT_TRUE(control.staminaCountdownRunning());
    runFor(100);
    Player::SetStamina(-1);
    EXPECT_EQ(Player::Stamina(), 8);
    const std::size_t routines = world->runningRoutines();
    // 100 + 200.1 s ends the countdown begun by the first spend, so stamina goes from 8 to 9.
    // Still below 10, it goes on as a single routine for another 300 s.
    runFor(200.1);
    EXPECT_EQ(Player::Stamina(), 9) << "one point when the first countdown ends, not two";
    EXPECT_TRUE(control.staminaCountdownRunning());
    EXPECT_EQ(world->runningRoutines(), routines);
    runFor(300);
    EXPECT_EQ(Player::Stamina(), 10);
    EXPECT_FALSE(control.staminaCountdownRunning());
}

TEST_F(GameControlTest, TheBonusArrivesAtMidnightWhileTheGameRuns)
{
    std::ostringstream out;
    HeadlessRunner runner(*world, 1.0 / 60.0, out);
    setClock("2024-03-01T23:59:00");
    start();
    const std::int64_t afterStart = Player::Diamond;
    // Script time adds up to 1 + 58 + 0.5 s after 23:59:00, half a second short of midnight; the
    // +2 below reaches the next day. The hour added at the end stays within 2 March and pays
    // nothing.
    runner.run(splitScript("run 1\nclock +58\nrun 0.5\n"));
    EXPECT_EQ(Player::Diamond, afterStart) << "not yet midnight";
    runner.run(splitScript("clock +2\nrun 0.5\n"));
    EXPECT_EQ(Player::Diamond, afterStart + 20);
    EXPECT_EQ(PlayerPrefs::GetString("TimeBonus"), "2024-03-02T00:00:00");
    runner.run(splitScript("clock +3600\nrun 0.5\n"));
    EXPECT_EQ(Player::Diamond, afterStart + 20) << "once a day";
}

TEST_F(GameControlTest, AnUnreadableBonusDateCountsAsNeverGiven)
{
    // The text is not in the year-first form the timer writes, so it can't be read as a date. The
    // start pays 5 + 20, overwrites the entry with today's date and logs the old text.
    PlayerPrefs::SetString("TimeBonus", "01/03/2024 00:00");
    PlayerPrefs::SetFloat("Diamond", 5);
    start();
    EXPECT_EQ(Player::Diamond, 25);
    EXPECT_EQ(PlayerPrefs::GetString("TimeBonus"), "2024-03-01T00:00:00");
    EXPECT_TRUE(logged("\"TimeBonus\" holds '01/03/2024 00:00'"));
}

TEST_F(GameControlTest, TheBonusIsPaidAtMostOnceACalendarDay)
{
    struct Case {
        const char* stored; // "TimeBonus" at the start, or null
        bool paid;
    };
    // The clock reads 2024-03-01T10:00:00.
    const Case cases[] = {{nullptr, true},
                          {"2024-02-29T00:00:00", true},
                          {"2023-03-01T00:00:00", true},
                          {"2024-03-01T00:00:00", false}, // a second start on the same day
                          {"2024-03-02T00:00:00", false}}; // the device clock was set back
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none stored");
        // The store outlives each round, so the date is cleared and the gems put back to 5;
        // without that, the second paid row would end at 45 instead of 25.
        PlayerPrefs::DeleteKey("TimeBonus");
        if (c.stored) PlayerPrefs::SetString("TimeBonus", c.stored);
        PlayerPrefs::SetFloat("Diamond", 5);
        GameControl& control = start();
        EXPECT_EQ(Player::Diamond, c.paid ? 25 : 5);
        // The row without a date is a paid one, so c.stored is not null where it is the expected
        // text.
        EXPECT_EQ(PlayerPrefs::GetString("TimeBonus"), c.paid ? "2024-03-01T00:00:00" : c.stored);
        // The timer has to be gone before the next start(), since a second one beside a living
        // first removes itself.
        world->destroy(&control.gameObject()); // the application ends
        frames(1);
    }
}

TEST_F(GameControlTest, ABonusDateInTheFutureWaitsForTheDayAfterIt)
{
    // The device clock was set back after the bonus of 2 March.
    PlayerPrefs::SetString("TimeBonus", "2024-03-02T00:00:00");
    PlayerPrefs::SetFloat("Diamond", 5);
    std::ostringstream out;
    HeadlessRunner runner(*world, 1.0 / 60.0, out);
    start();
    // 00:00:10 + 301 s is 00:05:11 on 2 March, the very day stored, so nothing is paid; a further
    // 86400 s is the same time on 3 March.
    runner.run(splitScript("clock set 2024-03-02T00:00:10\nclock +301\nrun 0.5\n"));
    EXPECT_EQ(Player::Diamond, 5) << "2 March has had its bonus";
    runner.run(splitScript("clock +86400\nrun 0.5\n"));
    EXPECT_EQ(Player::Diamond, 25);
    EXPECT_EQ(PlayerPrefs::GetString("TimeBonus"), "2024-03-03T00:00:00");
}

// A payment whose day can't be kept would come again at every start: while the store can't
// save, the bonus waits, and comes once saving works again.
TEST_F(GameControlTest, TheBonusWaitsWhileTheStoreCannotSave)
{
    PlayerPrefs::SetFloat("Diamond", 5);
    PlayerPrefs::close();
    // The store is reopened with the failing disk already in place. The Save() made while it is
    // full is the failed write that turns cannotSave() true before the timer starts.
    FailingDisk disk;
    PlayerPrefs::open(dir.file("prefs.sqlite"));
    FailingDisk::full() = true;
    PlayerPrefs::SetInt("Stamina", 9);
    PlayerPrefs::Save();
    EXPECT_TRUE(PlayerPrefs::store().cannotSave());

    std::ostringstream out;
    HeadlessRunner runner(*world, 1.0 / 60.0, out);
    start();
    // Two rounds of 301 s show both that the payment keeps waiting and that the log line is not
    // repeated.
    runner.run(splitScript("clock +301\nrun 0.5\nclock +301\nrun 0.5\n"));
    EXPECT_EQ(Player::Diamond, 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("TimeBonus"));
    const std::vector<std::string> lines = engine::Log::takeRecent();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("the bonus waits") != std::string::npos; }),
              1)
        << "said once";

    FailingDisk::full() = false;
    // A Save() that succeeds clears cannotSave(), and the next run pays 5 + 20.
    PlayerPrefs::Save();
    ASSERT_FALSE(PlayerPrefs::store().cannotSave());
    runner.run(splitScript("clock +301\nrun 0.5\n"));
    EXPECT_EQ(Player::Diamond, 25);
    // Closing and then reading the file through a separate store proves that both the date and the
    // gems reached the disk, not just memory.
    PlayerPrefs::close();
    const engine::PreferenceStore file(dir.file("prefs.sqlite"));
    EXPECT_EQ(file.getString("TimeBonus"), "2024-03-01T00:00:00");
    EXPECT_FLOAT_EQ(file.getFloat("Diamond"), 25.0f);
}

TEST_F(GameControlTest, ASecondTimerFromAReloadedSceneRemovesItself)
{
    GameControl& first = start();
    // start() can't serve for the second timer: it returns a reference to the component, which is
    // gone after the frame it runs.
    engine::GameObject* again = world->createObject("GameControl");
    again->addComponent<GameControl>();
    world->awaken(*again);
    frames(1);
    EXPECT_EQ(GameControl::Instance(), &first);
    EXPECT_EQ(world->findObjectsOfType<GameControl>().size(), 1u);
    EXPECT_TRUE(first.gameObject().persistent());
}

} // namespace
