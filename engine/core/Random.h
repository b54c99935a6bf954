#pragma once

#include <cstdint>

namespace engine {

// The game's one random generator. Whole numbers come from half-open ranges
// (range(100, 601) gives 100 to 600), reals from closed ranges. Same seed, same game.
class Random {
public:
    static void seed(std::uint64_t seed);
    static std::uint64_t currentSeed();

    // A whole number in [min, max); min when max <= min.
    static int range(int min, int max);
    // A real number in [min, max].
    static float range(float min, float max);
    // A real number in [0, 1].
    static float value();
};

} // namespace engine
