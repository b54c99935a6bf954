#pragma once

#include <array>

// The legacy copy of the level targets and the endless target.
class Score {
public:
    static std::array<int, 81> listTarget;
    static int scoreTargetEndless;

    // Adds `points` to the stored "ScoreEndless" and keeps the sum as the endless target.
    static void setScoreEndless(int points);
};
