#include "app/window/StepAccumulator.h"

#include <algorithm>
#include <cmath>

namespace {
// A display frame a hair shorter than the step still counts, so that a 60 Hz display doesn't
// alternate between zero and two steps; the debt is paid back on later frames.
constexpr double slack = 0.05;
} // namespace

int StepAccumulator::advance(double seconds)
{
    owed_ += std::max(0.0, seconds);
    const int due = static_cast<int>(std::floor(owed_ / step_ + slack));
    if (due > maxSteps_) {
        owed_ = 0.0;
        return maxSteps_;
    }
    owed_ -= due * step_;
    return due;
}

double StepAccumulator::untilNextStep() const { return std::max(0.0, step_ * (1.0 - slack) - owed_); }
