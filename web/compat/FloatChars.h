// Floating-point to_chars and from_chars through the C library, for a standard library that
// lacks them (the browser build's). Its own namespace, so that the native tests can hold it up
// against the real ones.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace web_compat {
using std::errc;
using std::from_chars_result;
using std::to_chars_result;

template <class T> T parse(const char* text, char** end);
template <> inline float parse<float>(const char* text, char** end) { return std::strtof(text, end); }
template <> inline double parse<double>(const char* text, char** end) { return std::strtod(text, end); }

// The fewest significant digits that read back as the same value, written in fixed or
// exponent form, whichever is shorter (fixed on a tie), as to_chars does.
template <class T> to_chars_result toChars(char* first, char* last, T value)
{
    char text[400];
    if (std::isnan(value) || std::isinf(value)) {
        std::snprintf(text, sizeof text, "%s", std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf"));
    } else if (value == 0) {
        std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-0" : "0");
    } else {
        char e[64];
        for (int digits = 1; digits <= 17; ++digits) {
            std::snprintf(e, sizeof e, "%.*e", digits - 1, static_cast<double>(value));
            if (parse<T>(e, nullptr) == value) break;
        }
        // e is "-d.ddde+XX": split it into sign, digits and exponent.
        const bool negative = e[0] == '-';
        const char* p = e + (negative ? 1 : 0);
        char digits[32] = {};
        int count = 0;
        for (; *p != 'e'; ++p) {
            if (*p != '.') digits[count++] = *p;
        }
        const int exponent = std::atoi(p + 1);
        char scientific[64];
        int n = 0;
        if (negative) scientific[n++] = '-';
        scientific[n++] = digits[0];
        if (count > 1) {
            scientific[n++] = '.';
            for (int i = 1; i < count; ++i) scientific[n++] = digits[i];
        }
        n += std::snprintf(scientific + n, sizeof scientific - n, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        char fixed[400];
        int m = 0;
        if (negative) fixed[m++] = '-';
        if (exponent < 0) {
            fixed[m++] = '0';
            fixed[m++] = '.';
            for (int i = -1; i > exponent; --i) fixed[m++] = '0';
            for (int i = 0; i < count; ++i) fixed[m++] = digits[i];
        } else if (exponent >= count - 1) {
            // A whole number is written with all its exact digits.
            m = std::snprintf(fixed, sizeof fixed, "%.0f", static_cast<double>(value));
        } else {
            for (int i = 0; i < count; ++i) {
                if (i == exponent + 1) fixed[m++] = '.';
                fixed[m++] = digits[i];
            }
        }
        fixed[m] = '\0';
        std::snprintf(text, sizeof text, "%s", m <= n ? fixed : scientific);
    }
    const std::size_t length = std::strlen(text);
    if (static_cast<std::ptrdiff_t>(length) > last - first) return {last, errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, errc()};
}

// The longest prefix in from_chars' general form: [-]digits[.digits][e[+-]digits], or inf
// and nan; no '+', no blanks, no hexadecimal. Returns first when there is none.
inline const char* numberEnd(const char* first, const char* last)
{
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const char* p = first;
    if (p < last && *p == '-') ++p;
    const char* mantissa = p;
    while (p < last && digit(*p)) ++p;
    bool any = p > mantissa;
    if (p < last && *p == '.') {
        const char* fraction = ++p;
        while (p < last && digit(*p)) ++p;
        any = any || p > fraction;
    }
    if (!any) return first;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        if (q < last && digit(*q)) {
            while (q < last && digit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

template <class T> from_chars_result fromChars(const char* first, const char* last, T& value)
{
    char text[512];
    const char* sign = first < last && *first == '-' ? first + 1 : first;
    const bool word = sign < last && (*sign == 'i' || *sign == 'I' || *sign == 'n' || *sign == 'N');
    const char* end = word ? last : numberEnd(first, last);
    const std::size_t length = static_cast<std::size_t>(end - first);
    if (length == 0 || length >= sizeof text) return {first, errc::invalid_argument};
    std::memcpy(text, first, length);
    text[length] = '\0';
    char* parsedEnd = nullptr;
    errno = 0;
    const T parsed = parse<T>(text, &parsedEnd);
    if (parsedEnd == text) return {first, errc::invalid_argument};
    const char* stop = first + (parsedEnd - text);
    // strtod also reports ERANGE for subnormal results, which from_chars reads as numbers.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc()};
}
} // namespace web_compat
