/*
 * Checks the game's shared random source and the separate stream type: which values a range can
 * give, that a seed fixes the sequence, and that drawing from a stream leaves the shared source
 * alone. The shared source is static state, so a test that draws from it seeds it first.
 */
#include "engine/core/Random.h"
#include "engine/core/RandomStream.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(RandomTest, WholeNumbersComeFromHalfOpenRanges)
{
    engine::Random::seed(7);
    std::set<int> seen;
    // With 501 possible values, 20000 draws give each about 40, so a value inside the range is
    // practically never missed by chance.
    for (int i = 0; i < 20000; ++i) {
        int v = engine::Random::range(100, 601);
        ASSERT_GE(v, 100);
        ASSERT_LE(v, 600);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 501u) << "every value from 100 to 600 turns up";
    // An empty range, and a reversed one, gives back its first bound.
    EXPECT_EQ(engine::Random::range(5, 5), 5);
    EXPECT_EQ(engine::Random::range(5, 2), 5);
}

TEST(RandomTest, RealsComeFromClosedRanges)
{
    engine::Random::seed(7);
    float low = 1, high = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = engine::Random::range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}

TEST(RandomTest, TheSameSeedGivesTheSameGame)
{
    auto draw = [](std::uint64_t seed) {
        engine::Random::seed(seed);
        std::vector<int> v;
        for (int i = 0; i < 32; ++i) v.push_back(engine::Random::range(0, 1000));
        return v;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
    engine::Random::seed(42);
    EXPECT_EQ(engine::Random::currentSeed(), 42u);
}

// Pinned numbers: a seed must draw the same on every compiler and standard library,
// or a seed replays differently in the browser than natively.
TEST(RandomTest, AStreamDrawsTheSameNumbersEverywhere)
{
    engine::RandomStream stream(42);
    std::vector<int> v;
    for (int i = 0; i < 6; ++i) v.push_back(stream.range(0, 1000));
    EXPECT_EQ(v, (std::vector<int>{742, 102, 9, 193, 476, 584}));
    EXPECT_FLOAT_EQ(stream.value(), 0.719258606f);
}

TEST(RandomTest, AStreamLeavesTheGamesSequenceAlone)
{
    engine::Random::seed(5);
    const int first = engine::Random::range(0, 1000000);
    engine::Random::seed(5);
    engine::RandomStream other(5);
    // Ten draws from an equal seed come between; on shared state the next game draw would be the
    // eleventh.
    for (int i = 0; i < 10; ++i) other.range(0, 10);
    EXPECT_EQ(engine::Random::range(0, 1000000), first);
}

} // namespace
