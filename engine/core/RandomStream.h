#pragma once

#include <cstdint>

namespace engine {

// A seeded generator of its own, for a system whose draws must not shift another's
// (the bot, each particle effect). The same numbers on every compiler and standard library,
// so a seed plays alike natively and in the browser. Whole numbers come from half-open
// ranges (range(100, 601) gives 100 to 600), reals from closed ranges.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 1);

    void seed(std::uint64_t seed);
    std::uint64_t currentSeed() const { return seed_; }

    // A whole number in [min, max); min when max <= min.
    int range(int min, int max);
    // A real number in [min, max].
    float range(float min, float max);
    // A real number in [0, 1].
    float value();

private:
    std::uint64_t next();

    std::uint64_t seed_ = 0;
    std::uint64_t s_[4] = {};
};

} // namespace engine
