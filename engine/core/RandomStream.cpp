/*
 * A generator with four words of state: seed fills them, next advances them, and the public draws
 * are built on next. Identical results need the same seed and the same order of calls.
 */
#include "engine/core/RandomStream.h"

namespace engine {

namespace {
// Advances x itself, so four calls in a row give four different words, and even seed 0 can't leave
// the state all zero, where the generator would stay stuck.
std::uint64_t splitmix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

RandomStream::RandomStream(std::uint64_t seed) { this->seed(seed); }

// xoshiro256** seeded through splitmix64: fast, and defined to the bit.
void RandomStream::seed(std::uint64_t seed)
{
    seed_ = seed;
    std::uint64_t x = seed;
    for (auto& word : s_) {
        word = splitmix(x);
    }
}

std::uint64_t RandomStream::next()
{
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int RandomStream::range(int min, int max)
{
    // An empty range takes no draw, so the sequence doesn't move.
    if (max <= min) {
        return min;
    }
    // Widened first, as max - min can overflow an int. For range(100, 601) the span is 501, and a
    // draw of 1003 leaves 1, giving 101.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r = next();
    while (r >= limit) {
        r = next();
    }
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float RandomStream::value()
{
    // 24 random bits over 2^24 - 1, so both ends are reachable.
    return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float RandomStream::range(float min, float max) { return min + (max - min) * value(); }

} // namespace engine
