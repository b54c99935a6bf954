/*
 * Feeds short scripts to a headless runner and checks that their `ads` commands stand in for the
 * ad service's answers. One runner serves a whole test, so a later script goes on from the scene
 * and video an earlier one left, with checks in between. Failures come back as the text of a
 * ScriptError, which names the script line.
 */
#include "tests/frontend/FlowFixture.h"

#include "app/runner/HeadlessRunner.h"
#include "profile/Player.h"
#include "services/AdService.h"

#include <sstream>

using engine::PlayerPrefs;

namespace {

// The runner's `ads` command answering the service, as a headless script does.
class AdsRunnerTest : public FlowFixture {
protected:
    // The base set-up comes first because the runner is built on the fixture's world.
    void SetUp() override
    {
        FlowFixture::SetUp();
        runner = std::make_unique<HeadlessRunner>(*world, 1.0 / 60.0, out);
    }
    void run(const std::string& script) { runner->run(splitScript(script)); }
    // The message of the script's error, empty if it ran.
    std::string errorOf(const std::string& script)
    {
        try {
            run(script);
        } catch (const ScriptError& e) {
            return e.what();
        }
        return {};
    }

    // Declared before the runner, so it is destroyed after the runner that was given it.
    std::ostringstream out;
    std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(AdsRunnerTest, AScriptLoadsShowsRewardsAndClosesAVideo)
{
    PlayerPrefs::SetFloat("Diamond", 10);
    Player::LoadInfoPlayer();
    run("scene NewMainMenu\nframes 1\nads banner loaded\nads interstitial fail\nads video loaded\nclick ViewVideoAdsClick\n"
        "ads video reward\nframes 2\n");
    EXPECT_EQ(Player::Diamond, 10) << "not closed yet";
    EXPECT_TRUE(logged("HandleInterstitialFailedToLoad event received with message: No fill"));
    // The reward was earned in the first script; this close and a single frame turn it into the 3
    // diamonds that make 13.
    run("ads video close\nframes 1\n");
    EXPECT_EQ(Player::Diamond, 13);
    EXPECT_EQ(AdService::fullScreen(), nullptr);
    EXPECT_NE(runner->dump()["state"]["AdService.state"].get<std::string>().find("video loading"), std::string::npos)
        << "the dump shows the next video on its way";
}

// Enter on a video button, and Enter again by habit: the video covers the screen without the
// ring, so the second press only shows it and the video plays on.
TEST_F(AdsRunnerTest, ASecondEnterAfterTheOneThatOpenedAVideoDoesNotCloseIt)
{
    PlayerPrefs::SetInt("LevelCurentKey", 4);
    Player::LoadInfoPlayer();
    run("scene NewMainMenu\nframes 1\nads video loaded\nframes 30\nclick btPlusDiamond\nframes 30\n"
        "key down\nframes 3\n");
    // Makes sure the ring is on the video button, as Enter would otherwise press something else
    // and the rest would prove nothing.
    ASSERT_EQ(runner->dump()["focus"], "btVideo");
    run("key enter\nframes 3\n");
    ASSERT_NE(AdService::fullScreen(), nullptr);
    EXPECT_TRUE(runner->dump()["focus"].is_null());
    run("key enter\nframes 3\n");
    EXPECT_NE(AdService::fullScreen(), nullptr) << "the video's close was not pressed";
    // The second Enter brought the ring to the close button without pressing it.
    EXPECT_EQ(runner->dump()["focus"], "btClose");
}

TEST_F(AdsRunnerTest, AnAnswerNobodyWaitsForIsAScriptError)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ads video reward", "script line 3: ads video reward: no video is showing"},
        {"ads interstitial close", "script line 3: ads interstitial close: no interstitial is showing"},
        {"ads video loaded\nads video loaded", "script line 4: ads video loaded: no video is loading"},
        {"ads banner close", "script line 3: usage: ads video loaded|fail|reward|close, ads interstitial loaded|fail|close, or ads banner loaded|fail"},
        {"ads video", "script line 3: usage: ads video loaded|fail|reward|close, ads interstitial loaded|fail|close, or ads banner loaded|fail"},
    };
    for (const auto& [script, error] : cases) {
        SCOPED_TRACE(script);
        EXPECT_EQ(errorOf(std::string("scene NewMainMenu\nframes 1\n") + script + "\n"), error);
    }
}

} // namespace
