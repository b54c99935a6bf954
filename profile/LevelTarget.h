#pragma once

#include <cstdint>

// The money a level asks for: the table for levels 1 to 81, then each endless level asks
// for 5000 to 10000 more than the one before, remembered under "ScoreEndless".
class LevelTarget {
public:
    // Sets Player::scoreTargetEndless to the target of `level` (counted from 1) and returns it.
    // The first endless target is committed at once; later ones go with the next commit.
    static std::int64_t Select(int level);
};
