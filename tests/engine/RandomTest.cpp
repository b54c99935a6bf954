#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(RandomTest, WholeNumbersComeFromHalfOpenRanges)
{
    engine::Random::seed(7);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        int v = engine::Random::range(100, 601);
        ASSERT_GE(v, 100);
        ASSERT_LE(v, 600);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 501u) << "every value from 100 to 600 turns up";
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

} // namespace
