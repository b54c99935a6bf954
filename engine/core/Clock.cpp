/*
 * Keeps local time as plain seconds and converts it to and from text with its own calendar
 * arithmetic. The current time is either the system's or a stored base plus Time's real time;
 * setting the fake clock moves the base, while advancing it moves Time. The choice and the base
 * live in one shared State.
 */
#include "engine/core/Clock.h"

#include "engine/core/Time.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
struct State {
    bool system = false;
    double base = Clock::systemNow(); // fake now = base + real time since start-up
};

State& state()
{
    static State s;
    return s;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long daysFromCivil(long y, unsigned m, unsigned d)
{
    // Years run from March here, which puts the leap day last. 2024-02-29 counts as day 365 of
    // year 2023.
    y -= m <= 2;
    // Subtracting 399 makes the division round down for negative years: -1 gives era -1, not 0.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The 153-based formula gives the days before a month counted from March: April is 1, so (153
    // + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days, and 719468 days separate 0000-03-01 from 1970-01-01.
    return era * 146097 + static_cast<long>(doe) - 719468;
}

void civilFromDays(long z, long& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing. Day 1460 is the leap day ending year 3: (1460 - 1)
    // / 365 = 3, where 1460 / 365 would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<long>(yoe) + era * 400 + (m <= 2);
}
} // namespace

double Clock::systemNow()
{
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<double>(daysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                             static_cast<unsigned>(local.tm_mday))) *
               86400.0 +
           local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
}

double Clock::now()
{
    const State& s = state();
    return s.system ? systemNow() : s.base + Time::realtimeSinceStartup();
}

void Clock::useSystemTime(bool system) { state().system = system; }

// Takes off the real time already elapsed, since now() adds it back: after 5 seconds, set(100)
// stores 95.
void Clock::set(double localSeconds) { state().base = localSeconds - Time::realtimeSinceStartup(); }

void Clock::advance(double seconds) { Time::advanceRealtime(seconds); }

bool Clock::parse(const std::string& text, double& out)
{
    int y, mo, d, h, mi, s;
    char tail;
    // The final %c matches only when text follows the seconds, making the count 7, so exactly 6
    // means nothing is left over.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return false;
    // Reject dates like 02-30 by converting back.
    long cy;
    unsigned cm, cd;
    const long days = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    civilFromDays(days, cy, cm, cd);
    if (cy != y || cm != static_cast<unsigned>(mo) || cd != static_cast<unsigned>(d)) return false;
    out = static_cast<double>(days) * 86400.0 + h * 3600.0 + mi * 60.0 + s;
    return true;
}

std::string Clock::format(double localSeconds)
{
    const double whole = std::floor(localSeconds);
    // Rounding down keeps times before 1970 right: -1 gives day -1 and 86399 seconds, shown as
    // 1969-12-31T23:59:59.
    long days = static_cast<long>(std::floor(whole / 86400.0));
    long rest = static_cast<long>(whole - static_cast<double>(days) * 86400.0);
    long y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04ld-%02u-%02uT%02ld:%02ld:%02ld", y, m, d, rest / 3600, rest / 60 % 60,
                  rest % 60);
    return buffer;
}

double Clock::startOfDay(double localSeconds) { return std::floor(localSeconds / 86400.0) * 86400.0; }

} // namespace engine
