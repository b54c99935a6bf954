#pragma once

#include <string>

namespace engine {

// The real-time clock: local date and time as seconds since 1970-01-01 00:00 local time.
// The window reads the system clock; headless runs a fake clock that moves with the
// frames and can be set or moved forward.
class Clock {
public:
    static double now();
    static void useSystemTime(bool system);
    // Fake clock only.
    static void set(double localSeconds);
    // Moves the fake clock and the real time waited on by timed routines.
    static void advance(double seconds);

    // "YYYY-MM-DDTHH:MM:SS" (ISO 8601 local time).
    static bool parse(const std::string& text, double& out);
    static std::string format(double localSeconds);
    // Midnight at the start of the given moment's day.
    static double startOfDay(double localSeconds);
    static double systemNow();
};

} // namespace engine
