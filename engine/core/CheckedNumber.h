#pragma once

#include <nlohmann/json.hpp>

#include <limits>
#include <string>

namespace engine {

// How far from the origin anything in a world may be, in world units. Data beyond it is refused
// by the loaders, and the physics keeps bodies beyond it out of Box2D (which asserts on them).
inline constexpr double kWorldLimit = 1e6;

// The values a number read from data may take.
struct NumberRange {
    double min;
    double max;
};

// Any value a float can hold.
inline constexpr NumberRange kFloatRange{-static_cast<double>(std::numeric_limits<float>::max()),
                                         static_cast<double>(std::numeric_limits<float>::max())};
inline constexpr NumberRange kWorldRange{-kWorldLimit, kWorldLimit};

// The whole numbers an integer type holds, clamped to long long, the type the checked reads use.
template <class I>
inline constexpr long long kWholeMin = static_cast<long long>(std::numeric_limits<I>::min());
template <class I>
inline constexpr long long kWholeMax =
    static_cast<unsigned long long>(std::numeric_limits<I>::max()) >
            static_cast<unsigned long long>(std::numeric_limits<long long>::max())
        ? std::numeric_limits<long long>::max()
        : static_cast<long long>(std::numeric_limits<I>::max());

// Numbers read from files and scripts, checked before they reach the game: finite, inside the
// range their field allows, whole numbers that fit. Each returns the problem ("1e+39 is out of
// range (-1e+06 to 1e+06)"), or "" when `out` holds the value.
class CheckedNumber {
public:
    static std::string fromJson(const nlohmann::json& j, NumberRange range, double& out);
    static std::string wholeFromJson(const nlohmann::json& j, long long min, long long max, long long& out);
    // The whole text must be the number (as a script writes it: "12", "-0.5", "1e3").
    static std::string fromText(const std::string& text, NumberRange range, double& out);
    static std::string wholeFromText(const std::string& text, long long min, long long max, long long& out);

    // A JSON value as a message shows it: short, whatever its size.
    static std::string show(const nlohmann::json& j);
    static std::string show(double v);
};

} // namespace engine
