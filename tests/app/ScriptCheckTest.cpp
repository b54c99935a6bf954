// Every line of a script is checked before the first one runs: numbers that are not finite or out
// of range, whole numbers that overflow, NUL bytes, scenes outside the content folders and values
// a static field can't hold are `script line N:` errors, and nothing of the script has happened.

#include "tests/support/WorldFixture.h"

#include "app/runner/HeadlessRunner.h"
#include "engine/prefs/PlayerPrefs.h"
#include "profile/Player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

class ScriptCheckTest : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // Points the scene lookup at the game's own scenes, so that NewMainMenu can be told from
        // NoSuchScene.
        engine::Resources::setScenesFolder(std::string(HOOKSTONE_DATA_DIR) + "/scenes");
    }

    // The message the check gives, or "" when the script passes.
    static std::string problem(const std::string& script)
    {
        try {
            // The step length matters to the check because the limit is on frames: run 1e9 at 1/60
            // s comes to 60000000000 of them. No world is passed, so a script is judged before
            // there is anything to act on.
            HeadlessRunner::check(splitScript(script), 1.0 / 60.0);
        } catch (const ScriptError& e) {
            return e.what();
        }
        return {};
    }
};

TEST_F(ScriptCheckTest, NonsenseIsRefusedWithItsLine)
{
    struct Case {
        std::string script;
        const char* message;
    };
    // Several values pass one limit and fail the next. 1e39 fits a double but not a float, whose
    // largest value is about 3.4e38; 1099511627776 is 2^40 and would become 0 if cut to 32 bits;
    // hold 1e7 is within the range for seconds but needs 600000000 frames. 1e999 doesn't even fit
    // a double, so its message quotes the text as written. The path ../scenes/NewMainMenu leads
    // back to a real scene and is refused all the same, for its form.
    const Case cases[] = {
        {"spawn prefabs/bum nan nan", "script line 1: X: nan is not a finite number"},
        {"run inf", "script line 1: SECONDS: inf is not a finite number"},
        {"run nan", "script line 1: SECONDS: nan is not a finite number"},
        {"run -1", "script line 1: SECONDS: -1 is out of range (0 to 1e+10)"},
        {"tap nan 0", "script line 1: X: nan is not a finite number"},
        {"tap 0 1e7", "script line 1: Y: 1e+07 is out of range (-1e+06 to 1e+06)"},
        {"hold 0 0 inf", "script line 1: SECONDS: inf is not a finite number"},
        {"clock +inf", "script line 1: SECONDS: inf is not a finite number"},
        {"clock +1e999", "script line 1: SECONDS: '1e999' is out of range (0 to 1e+10)"},
        {"frames 99999999999999999999", "script line 1: N: 99999999999999999999 is out of range (0 to 10000000)"},
        {"frames 10000001", "script line 1: N: 10000001 is out of range (0 to 10000000)"},
        {"run 1e9", "script line 1: run 1e9: 60000000000 frames is more than the 10000000 one line may run"},
        {"hold 1 1 1e7", "script line 1: hold 1e7: 600000000 frames is more than the 10000000 one line may run"},
        {"click btPlay -1", "script line 1: INDEX: -1 is out of range (0 to 1000000)"},
        {"pref set K int 1099511627776", "script line 1: VALUE: 1099511627776 is out of range (-2147483648 to 2147483647)"},
        {"pref set K float 1e39", "script line 1: VALUE: 1e+39 is beyond float range"},
        {"pref set K int 7.5", "script line 1: VALUE: expected a whole number, not '7.5'"},
        {"run 1\nset Player.LevelCurent abc", "script line 2: Player.LevelCurent needs a whole number: expected a whole number, not 'abc'"},
        {"set Player.LevelCurent 99999999999", "script line 1: Player.LevelCurent needs a whole number: 99999999999 is out of range"},
        {"set Player.Score 1e999", "script line 1: Player.Score needs a"},
        {"set Player.isIncrease maybe", "script line 1: Player.isIncrease needs true or false, not 'maybe'"},
        {"set Player.Stamina 1e3", "script line 1: Player.Stamina needs a whole number"},
        {"set Hook.quync x", "script line 1: Hook.quync is an object reference and cannot be set"},
        {std::string("run 1\nrun 1\0 garbage\n", 20), "script line 2: holds a NUL byte"},
        {"scene ../scenes/NewMainMenu", "script line 1: scene '../scenes/NewMainMenu': a scene is named inside the content folders"},
        {"scene /etc/passwd", "script line 1: scene '/etc/passwd': a scene is named inside the content folders"},
        {"scene NoSuchScene", "script line 1: no scene 'NoSuchScene'"},
        {"spawn prefabs/no-such-thing 0 0", "script line 1: no resource 'prefabs/no-such-thing'"},
    };
    // Only part of the message is compared, so a case may give just its start, as the one for
    // Player.Score does.
    for (const Case& c : cases) EXPECT_THAT(problem(c.script), testing::HasSubstr(c.message)) << c.script;
}

TEST_F(ScriptCheckTest, SoundScriptsPass)
{
    // Some values sit right on the limits: 10000000 is the largest frame count and -2147483648 the
    // smallest int. The frame limit holds for one line, so the run after the full count still
    // passes. A click passes on its form alone, since whether the button exists is known only when
    // the line runs.
    EXPECT_EQ(problem("scene NewMainMenu\nframes 10000000\nrun 0.5\ntap -3.5 2\nhold 0 0 0\nclock +300\n"
                      "pref set K int -2147483648\npref set F float -0.25\nset Player.LevelCurent 7\nset GameSettings.ads.rewardedVideoSeconds 2.5\n"
                      "spawn prefabs/bum 1e5 -1e5\nclick btPlay 3\n"),
              "");
}

TEST_F(ScriptCheckTest, ALaterBadLineLeavesEverythingAsItWas)
{
    std::ostringstream out;
    HeadlessRunner runner(*world, 1.0 / 60.0, out);
    // A key left in the store earlier would make the last HasKey check fail for the wrong reason.
    engine::PlayerPrefs::DeleteKey("ScriptCheckKey");
    const std::int32_t level = Player::LevelCurent;
    // Only the fourth line is bad. Each of the three before it would leave a trace if it ran: a
    // changed static, a stored key and printed text.
    EXPECT_THROW(runner.run(splitScript("set Player.LevelCurent 5\npref set ScriptCheckKey int 3\ndump\n"
                                        "pref set ScriptCheckKey int 1099511627776\n")),
                 ScriptError);
    EXPECT_EQ(Player::LevelCurent, level);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("ScriptCheckKey"));
    EXPECT_EQ(runner.frame(), 0);
    EXPECT_TRUE(out.str().empty());
}

TEST_F(ScriptCheckTest, DumpShowsTextThatIsNotUtf8)
{
    std::ostringstream out;
    HeadlessRunner runner(*world, 1.0 / 60.0, out);
    // In UTF-8 the byte E9 opens a three-byte sequence, which the closing quote cuts short. The
    // JSON library throws on such text unless told to replace it, so the dump has to show U+FFFD,
    // the bytes EF BF BD, in its place.
    runner.run(splitScript("spawn test/box 0 0 \"caf\xe9\"\ndump\n"));
    EXPECT_THAT(out.str(), testing::HasSubstr("caf\xef\xbf\xbd"));
}

} // namespace
