/*
 * Turns JSON values and script text into checked numbers. A reader first refuses input of the
 * wrong shape, then converts it, and hands the result to check or checkWhole. Only those two write
 * `out`, so a refused value leaves the caller's variable as it was.
 */
#include "engine/core/CheckedNumber.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
constexpr std::size_t kShownLength = 60;

std::string format(double v) { return CheckedNumber::show(v); }

std::string rangeText(NumberRange range)
{
    if (range.min == kFloatRange.min && range.max == kFloatRange.max) return "beyond float range";
    return "out of range (" + format(range.min) + " to " + format(range.max) + ")";
}

std::string check(double v, NumberRange range, double& out)
{
    // Must come before the range test: NaN compares false with both bounds and would pass it.
    if (!std::isfinite(v)) return format(v) + " is not a finite number";
    if (v < range.min || v > range.max) return format(v) + " is " + rangeText(range);
    out = v;
    return {};
}

std::string checkWhole(long long v, long long min, long long max, long long& out)
{
    if (v < min || v > max) return std::to_string(v) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")";
    out = v;
    return {};
}

std::string outOfRange(const std::string& shown, long long min, long long max)
{
    return shown + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")";
}

bool hasNul(const std::string& text) { return text.find('\0') != std::string::npos; }
} // namespace

std::string CheckedNumber::fromJson(const nlohmann::json& j, NumberRange range, double& out)
{
    if (!j.is_number()) return "expected a number, found " + show(j);
    return check(j.get<double>(), range, out);
}

std::string CheckedNumber::wholeFromJson(const nlohmann::json& j, long long min, long long max, long long& out)
{
    if (!j.is_number_integer()) return "expected a whole number, found " + show(j);
    if (j.is_number_unsigned()) {
        const auto v = j.get<unsigned long long>();
        // Compared while still unsigned, because 9223372036854775808 cast to long long would turn
        // negative.
        if (v > static_cast<unsigned long long>(max)) return outOfRange(std::to_string(v), min, max);
        return checkWhole(static_cast<long long>(v), min, max, out);
    }
    return checkWhole(j.get<long long>(), min, max, out);
}

std::string CheckedNumber::fromText(const std::string& text, NumberRange range, double& out)
{
    // strtod stops at the first NUL, so "12" followed by a NUL and more text would look fully
    // read.
    if (hasNul(text)) return "holds a NUL byte";
    char* end = nullptr;
    errno = 0;
    // strtod skips leading white space by itself. Empty text and text such as " 12" therefore
    // bypass it, leaving `end` null for the next line to refuse.
    const double v = text.empty() || std::isspace(static_cast<unsigned char>(text[0])) ? 0.0 : std::strtod(text.c_str(), &end);
    // `end` at the start means no number was read; `end` short of the terminator means text is
    // left over, as in "12px".
    if (end == nullptr || end == text.c_str() || *end != '\0') return "expected a number, not '" + text + "'";
    // Overflow gives HUGE_VAL and ERANGE; a value too small to hold is near enough zero.
    if (errno == ERANGE && std::fabs(v) > 1.0) return "'" + text + "' is " + rangeText(range);
    return check(v, range, out);
}

std::string CheckedNumber::wholeFromText(const std::string& text, long long min, long long max, long long& out)
{
    if (hasNul(text)) return "holds a NUL byte";
    char* end = nullptr;
    errno = 0;
    const long long v = text.empty() || std::isspace(static_cast<unsigned char>(text[0])) ? 0 : std::strtoll(text.c_str(), &end, 10);
    if (end == nullptr || end == text.c_str() || *end != '\0') return "expected a whole number, not '" + text + "'";
    // On overflow strtoll returns the nearest limit, which could pass the range check, so errno
    // decides. The message shows the text as written, not the clamped value.
    if (errno == ERANGE) return outOfRange(text, min, max);
    return checkWhole(v, min, max, out);
}

std::string CheckedNumber::show(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string CheckedNumber::show(const nlohmann::json& j)
{
    // By default dump throws on invalid UTF-8. Replacing the bad bytes lets a message be built for
    // such a string too.
    std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kShownLength) text = text.substr(0, kShownLength) + "...";
    return text;
}

} // namespace engine
