#include "tests/round/RoundFixture.h"

#include "app/runner/HeadlessRunner.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace {

class RoundDumpTest : public RoundFixture {};

TEST_F(RoundDumpTest, TheRunnerShowsTheRoundsStaticsAndItsLiveObjects)
{
    loadLevel();
    std::ostringstream out;
    HeadlessRunner runner(*world, dt, out);
    runner.run(splitScript("run 1.1\ntap 0 -1\nframes 3\nset Hook.countCombo 2\ndump\n"));
    const nlohmann::json state = nlohmann::json::parse(out.str())["state"];
    EXPECT_EQ(state["wagonController.isDragDown"], true);
    EXPECT_EQ(state["wagonController.Instance"], "cart");
    EXPECT_FLOAT_EQ(state["wagonController.speedHook"].get<float>(), 3.0f);
    EXPECT_EQ(state["Hook.Instance"], "hook");
    EXPECT_EQ(state["Hook.countCombo"], 2);
    EXPECT_EQ(state["Hook.quync"], nullptr);
    EXPECT_EQ(state["GamePlayControl.time"], 59);
    EXPECT_EQ(state["GamePlayControl.paused"], false);
    EXPECT_EQ(state["GamePlayControl.countItems"], 1);
    EXPECT_EQ(state["ControllerApplication.state"], 0);
    for (const char* key : {"GameControl.count_game", "InstanceItem.isSpinach", "ItemManager.num", "gold.count",
                            "gold_left.count", "ControllerApplication.delay", "Hook.moneyAdded"}) {
        EXPECT_TRUE(state.contains(key)) << key;
    }
}

} // namespace
