// The browser build's stand-in for floating-point to_chars/from_chars, held up against the
// real ones of this standard library: the same text and the same values, or saves and dumps
// would differ between the builds.
#include "web/compat/FloatChars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

template <class T> std::string real(T v)
{
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

template <class T> std::string standIn(T v)
{
    char text[64];
    return std::string(text, web_compat::toChars(text, text + sizeof text, v).ptr);
}

// Every kind of value: whole, tiny, huge, subnormal, negative, random bit patterns.
template <class T, class Bits> std::vector<T> values()
{
    std::vector<T> out = {T(0), -T(0), T(1), T(-2.5), T(0.1), T(1000), T(100000), T(1e20), T(1e-5), T(12.5),
                          T(123456789), T(1) / T(3), std::numeric_limits<T>::max(), std::numeric_limits<T>::min(),
                          std::numeric_limits<T>::denorm_min(), std::numeric_limits<T>::lowest()};
    std::uint64_t x = 12345;
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const Bits bits = static_cast<Bits>(x);
        T v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) out.push_back(v);
        out.push_back(static_cast<T>(static_cast<double>(x % 2000001) / 1000.0 - 1000.0));
    }
    return out;
}

template <class T, class Bits> void expectAlike()
{
    for (const T v : values<T, Bits>()) {
        const std::string text = real(v);
        ASSERT_EQ(standIn(v), text);
        T parsed{};
        const auto result = web_compat::fromChars(text.data(), text.data() + text.size(), parsed);
        ASSERT_EQ(result.ec, std::errc()) << text;
        ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
        ASSERT_EQ(std::memcmp(&parsed, &v, sizeof v), 0) << text;
    }
}

TEST(FloatCharsTest, WritesAndReadsDoublesAsTheStandardDoes) { expectAlike<double, std::uint64_t>(); }

TEST(FloatCharsTest, WritesAndReadsFloatsAsTheStandardDoes) { expectAlike<float, std::uint32_t>(); }

TEST(FloatCharsTest, RejectsWhatFromCharsRejects)
{
    for (const std::string text : {"", "+1", " 1", "x", "0x10", "-", ".", "-.5", "1e", "1e+", "2.5e3x", "inf", "-nan", "1e999"}) {
        double standard = 7, standIn = 7;
        const auto a = std::from_chars(text.data(), text.data() + text.size(), standard);
        const auto b = web_compat::fromChars(text.data(), text.data() + text.size(), standIn);
        EXPECT_EQ(b.ec, a.ec) << '"' << text << '"';
        EXPECT_EQ(b.ptr - text.data(), a.ptr - text.data()) << '"' << text << '"';
        EXPECT_TRUE(standIn == standard || (std::isnan(standIn) && std::isnan(standard))) << '"' << text << '"';
    }
    // A number stops at the first character that is not part of it.
    const std::string partial = "2.5;3";
    double v = 0;
    EXPECT_EQ(web_compat::fromChars(partial.data(), partial.data() + partial.size(), v).ptr, partial.data() + 3);
    EXPECT_EQ(v, 2.5);
    char small[3];
    EXPECT_EQ(web_compat::toChars(small, small + sizeof small, 1234.5).ec, std::errc::value_too_large);
}

} // namespace
