#pragma once

// How the flying creatures wander: a new vertical drift every second, a chance to turn
// every few seconds, and the drift turned back every frame they are outside their band.
struct Drift {
    float turnEvery;
    float bandTop;
    float bandBottom;

    // Runs the two clocks; true when the creature is offered a turn and takes it.
    bool tick(float& delay, float& delay2, float& r, float dt) const;
    void keepInBand(float y, float& r) const;
};
