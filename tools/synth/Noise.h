#pragma once

#include <cstdint>

namespace synth {

// White noise from a fixed seed: the same seed always gives the same clip.
class Noise {
public:
    explicit Noise(std::uint32_t seed);

    // Uniform in [-1, 1].
    float next();
    // Uniform in [0, 1).
    double unit();

private:
    std::uint32_t state_;
};

} // namespace synth
