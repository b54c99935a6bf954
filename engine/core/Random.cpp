#include "engine/core/Random.h"

namespace engine {

namespace {
// xoshiro256** seeded through splitmix64: fast, and identical on every platform.
struct Generator {
    std::uint64_t seed = 0;
    std::uint64_t s[4] = {};
};

Generator& generator()
{
    static Generator g;
    return g;
}

std::uint64_t splitmix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct SeedOnce {
    SeedOnce() { Random::seed(1); }
} seedOnce;
} // namespace

void Random::seed(std::uint64_t seed)
{
    Generator& g = generator();
    g.seed = seed;
    std::uint64_t x = seed;
    for (auto& word : g.s) {
        word = splitmix(x);
    }
}

std::uint64_t Random::currentSeed() { return generator().seed; }

std::uint64_t Random::next()
{
    auto& s = generator().s;
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

int Random::range(int min, int max)
{
    if (max <= min) {
        return min;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r = next();
    while (r >= limit) {
        r = next();
    }
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float Random::value()
{
    // 24 random bits over 2^24 - 1, so both ends are reachable.
    return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

} // namespace engine
