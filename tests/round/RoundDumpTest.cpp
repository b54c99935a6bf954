/*
 * Runs short scripts through HeadlessRunner on a loaded level and parses the JSON that the dump
 * command writes. One test plays into the round and checks what the dump shows of it. The other
 * writes to the fields directly and reads them back under their dump names.
 */
#include "tests/round/RoundFixture.h"

#include "app/runner/HeadlessRunner.h"
#include "frame/GameControl.h"
#include "inhabitants/InstanceItem.h"
#include "inhabitants/ItemManager.h"
#include "round/ControllerApplication.h"
#include "round/gold.h"
#include "round/gold_left.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace {

class RoundDumpTest : public RoundFixture {};

TEST_F(RoundDumpTest, TheRunnerShowsTheRoundsStaticsAndItsLiveObjects)
{
    loadLevel();
    std::ostringstream out;
    HeadlessRunner runner(*world, dt, out);
    // The 1.1 s run outlasts the input delay, so the tap launches the hook; that is why plain
    // loadLevel() is enough here.
    runner.run(splitScript("run 1.1\ntap 0 -1\nframes 3\nset Hook.countCombo 2\ndump\n"));
    const nlohmann::json state = nlohmann::json::parse(out.str())["state"];
    // What the tap did to the round.
    EXPECT_EQ(state["wagonController.isDragDown"], true);
    EXPECT_EQ(state["wagonController.Instance"], "cart");
    EXPECT_FLOAT_EQ(state["wagonController.speedHook"].get<float>(), 3.0f);
    EXPECT_EQ(state["Hook.Instance"], "hook");
    EXPECT_EQ(state["Hook.checkDrag"], 1) << "the miner pulls";
    // An empty reference is dumped as JSON null, while a set one appears as its object's name,
    // like "cart" above.
    EXPECT_EQ(state["Hook.quync"], nullptr);
    EXPECT_EQ(state["GamePlayControl.time"], 59);
    EXPECT_EQ(state["GamePlayControl.paused"], false);
    // The one item is the bone that loadLevel() puts out of reach.
    EXPECT_EQ(state["GamePlayControl.countItems"], 1);
    EXPECT_EQ(state["ControllerApplication.state"], 0);
    // `set` reaches the game's own field.
    EXPECT_EQ(Hook::countCombo, 2);
}

TEST_F(RoundDumpTest, TheDumpReadsTheFieldsTheGameChanges)
{
    loadLevelReady();
    // The numbers in this test all differ, so a dump name tied to the wrong field gives a wrong
    // value instead of a chance match.
    GameControl::count_game = 3;
    InstanceItem::isSpinach = true;
    ItemManager::num = 4;
    gold::count = 2;
    gold_left::count = 1;
    ControllerApplication::delay = 0.25f;
    Hook::countCombo = 6;
    Hook::Instance->moneyAdded = 777;
    std::ostringstream out;
    HeadlessRunner runner(*world, dt, out);
    runner.run(splitScript("dump\n"));
    const nlohmann::json state = nlohmann::json::parse(out.str())["state"];
    EXPECT_EQ(state["GameControl.count_game"], 3);
    EXPECT_EQ(state["InstanceItem.isSpinach"], true);
    EXPECT_EQ(state["ItemManager.num"], 4);
    EXPECT_EQ(state["gold.count"], 2);
    EXPECT_EQ(state["gold_left.count"], 1);
    EXPECT_FLOAT_EQ(state["ControllerApplication.delay"].get<float>(), 0.25f);
    EXPECT_EQ(state["Hook.countCombo"], 6);
    EXPECT_EQ(state["Hook.moneyAdded"], 777);
}

} // namespace
