/*
 * Forwards to one RandomStream shared by the whole program, so each draw made here shifts the ones
 * after it.
 */
#include "engine/core/Random.h"

#include "engine/core/RandomStream.h"

namespace engine {

namespace {
RandomStream& stream()
{
    // Seeded with 1 until seed is called.
    static RandomStream s(1);
    return s;
}
} // namespace

void Random::seed(std::uint64_t seed) { stream().seed(seed); }

std::uint64_t Random::currentSeed() { return stream().currentSeed(); }

int Random::range(int min, int max) { return stream().range(min, max); }

float Random::value() { return stream().value(); }

float Random::range(float min, float max) { return stream().range(min, max); }

} // namespace engine
