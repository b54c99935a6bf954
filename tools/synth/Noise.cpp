#include "tools/synth/Noise.h"

namespace synth {

Noise::Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

double Noise::unit()
{
    // xorshift32: tiny, fast and identical on every platform.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 4294967296.0;
}

float Noise::next()
{
    return static_cast<float>(2.0 * unit() - 1.0);
}

} // namespace synth
