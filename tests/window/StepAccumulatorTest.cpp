/*
 * Checks how elapsed display time is turned into fixed steps of a sixtieth of a second, with at
 * most four handed out per call.
 */
#include "app/window/StepAccumulator.h"

#include <gtest/gtest.h>

namespace {

constexpr double step = 1.0 / 60.0;

// Steps run over one second of display frames at a given rate.
int stepsInASecond(double displayHz)
{
    StepAccumulator steps(step, 4);
    int total = 0;
    for (int i = 0; i < static_cast<int>(displayHz); ++i) total += steps.advance(1.0 / displayHz);
    return total;
}

TEST(StepAccumulator, RunsTheSameGameAtAnyDisplayRate)
{
    for (double hz : {30.0, 60.0, 75.0, 144.0, 240.0}) EXPECT_NEAR(stepsInASecond(hz), 60, 1) << hz << " Hz";
}

TEST(StepAccumulator, SixtyHertzGivesOneStepEveryFrameDespiteJitter)
{
    StepAccumulator steps(step, 4);
    for (int i = 0; i < 120; ++i) {
        // Even frames last about 16.27 ms, a little less than a step, and must still yield one.
        const double jitter = (i % 2 == 0 ? -0.0004 : 0.0004);
        EXPECT_EQ(steps.advance(step + jitter), 1) << "frame " << i;
    }
}

TEST(StepAccumulator, CatchesUpAFewStepsAfterAStallAndLetsTheRestGo)
{
    StepAccumulator steps(step, 4);
    // Two seconds hold 120 steps; 4 run and the rest are dropped, so the next frame yields 1.
    EXPECT_EQ(steps.advance(2.0), 4);
    EXPECT_EQ(steps.advance(step), 1);
    EXPECT_EQ(steps.advance(0.0), 0);
    EXPECT_GT(steps.untilNextStep(), 0.0);
    EXPECT_EQ(steps.advance(-1.0), 0) << "a clock going back owes nothing";
}

} // namespace
