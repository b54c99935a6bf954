#pragma once

// Turns the real time between display frames into whole fixed steps, so the window plays the
// same game at any display rate as headless does. After a stall it runs a few steps to catch
// up and lets the rest go, rather than freezing to simulate seconds at once.
class StepAccumulator {
public:
    StepAccumulator(double step, int maxSteps) : step_(step), maxSteps_(maxSteps) {}

    // Adds the real time since the previous call; returns how many steps are due now.
    int advance(double seconds);
    // Real time until the next step is due.
    double untilNextStep() const;

private:
    double step_;
    int maxSteps_;
    double owed_ = 0.0;
};
