/*
 * Drives HeadlessRunner with short scripts in a test world and checks what components saw and what
 * was printed. Two small components record pointer states and button clicks in static lists, which
 * outlive a test's world and so are cleared before each test. The runner steps at 1/60 s, which
 * lets the tests name exact frames.
 */
#include "tests/support/WorldFixture.h"

#include "app/runner/HeadlessRunner.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Fields.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Writes down what the pointer did in each frame.
class TestPointerLog : public engine::Component {
public:
    static std::vector<std::string>& frames()
    {
        static std::vector<std::string> f;
        return f;
    }
    void Update() override
    {
        std::string s;
        if (engine::Input::pointerDown()) s += "down ";
        if (engine::Input::pointerHeld()) s += "held ";
        if (engine::Input::pointerUp()) s += "up ";
        if (engine::Input::backPressed()) s += "back ";
        // A quiet frame adds an empty string, so the list index is also the count of frames seen
        // before.
        frames().push_back(s);
    }
};

class TestClickTarget : public engine::Component {
public:
    static std::vector<std::string>& clicks()
    {
        static std::vector<std::string> c;
        return c;
    }
    void btCount() { clicks().push_back(gameObject().name()); }
};

const engine::ComponentRegistration<TestPointerLog> pointerLog("TestPointerLog");
const engine::ComponentRegistration<TestClickTarget> clickTarget("TestClickTarget", {{"btCount", &TestClickTarget::btCount}});

class HeadlessRunnerTest : public WorldFixture {
protected:
    void SetUp() override
    {
        // The base comes first, since the runner is built on the world.
        WorldFixture::SetUp();
        TestPointerLog::frames().clear();
        TestClickTarget::clicks().clear();
        runner = std::make_unique<HeadlessRunner>(*world, 1.0 / 60.0, out);
    }
    void run(const std::string& script) { runner->run(splitScript(script)); }

    std::ostringstream out;
    std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(HeadlessRunnerTest, TapBeginsInTheNextFrameAndEndsTheFrameAfter)
{
    engine::GameObject* o = world->createObject("log");
    o->addComponent<TestPointerLog>();
    world->awaken(*o);
    run("tap 0.5 -1\nframes 3\nkey back\nframes 1\n");
    // The tap fills the first two of the three frames and leaves the third empty; the key pressed
    // after them shows only in the fourth.
    EXPECT_EQ(TestPointerLog::frames(), (std::vector<std::string>{"down held ", "up ", "", "back "}));
    EXPECT_EQ(engine::Input::pointerWorld(), glm::vec2(0.5f, -1.0f));
}

TEST_F(HeadlessRunnerTest, HoldKeepsThePointerDownForItsSeconds)
{
    engine::GameObject* o = world->createObject("log");
    o->addComponent<TestPointerLog>();
    world->awaken(*o);
    // Half a second is 30 frames, f[0] to f[29], with the release in f[30]. The hold itself runs
    // no frames: the run after it supplies them, so there are 60 in all and not 90.
    run("hold 0 2 0.5\nrun 1\n");
    const auto& f = TestPointerLog::frames();
    ASSERT_EQ(f.size(), 60u);
    EXPECT_EQ(f[0], "down held ");
    EXPECT_EQ(f[29], "held ");
    EXPECT_EQ(f[30], "up ");
    EXPECT_EQ(f[31], "");
}

TEST_F(HeadlessRunnerTest, SpawnNamesLikeTheGameDoes)
{
    run("spawn test/box 1 2\nspawn test/box -1 0 crate-7\n");
    // Without a name, the object gets the last part of its path plus "(Clone)"; a name after the
    // position replaces all of that.
    ASSERT_NE(world->find("box(Clone)"), nullptr);
    engine::GameObject* named = world->find("crate-7");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->transform().position(), glm::vec3(-1, 0, 0));
}

TEST_F(HeadlessRunnerTest, ClickPicksButtonsInScreenOrder)
{
    // Indexes count from 0, top to bottom and then left to right: top is 0, lowLeft 1 and lowRight
    // 2. By spawn order the first click would have hit lowRight instead. A click can also name the
    // object itself, as the last one does.
    run("spawn test/clicker 1 -1 lowRight\nspawn test/clicker -1 -1 lowLeft\nspawn test/clicker 0 1 top\n"
        "click btCount\nclick btCount 2\nclick lowLeft\n");
    EXPECT_EQ(TestClickTarget::clicks(), (std::vector<std::string>{"top", "lowRight", "lowLeft"}));
    EXPECT_THROW(run("click btCount 3\n"), ScriptError);
}

TEST_F(HeadlessRunnerTest, DumpShowsSceneObjectsTagsAndTheLog)
{
    run("spawn test/box 0 0\nframes 2\n");
    // Empties the recent log, so that earlier lines can't get into the dump, whose log is compared
    // exactly.
    engine::Log::takeRecent();
    engine::Log::line("hello from the game");
    run("dump\n");
    nlohmann::json d = nlohmann::json::parse(out.str());
    EXPECT_EQ(d["frame"], 2);
    EXPECT_NEAR(d["time"].get<double>(), 2.0 / 60.0, 1e-9);
    EXPECT_EQ(d["tags"]["crate"], 1);
    EXPECT_NE(std::find(d["objects"].begin(), d["objects"].end(), "lid"), d["objects"].end());
    EXPECT_EQ(d["log"], nlohmann::json::array({"hello from the game"}));
    for (const char* key : {"scene", "player", "prefs", "state"}) EXPECT_TRUE(d.contains(key)) << key;
}

TEST_F(HeadlessRunnerTest, ClockCommandsMoveTheRealTimeClock)
{
    // One second of frames takes the clock from :30 to :31, and the 60 added later carry it over
    // midnight into the next year.
    run("clock set 2026-12-31T23:59:30\nrun 1\n");
    EXPECT_EQ(engine::Clock::format(engine::Clock::now()), "2026-12-31T23:59:31");
    run("clock +60\n");
    EXPECT_EQ(engine::Clock::format(engine::Clock::now()), "2027-01-01T00:00:31");
}

} // namespace
