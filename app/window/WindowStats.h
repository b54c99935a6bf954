#pragma once

#include <chrono>
#include <vector>

// What scripts/bench-window.sh compares with a bare SDL window: the wall clock at the first
// present, the frames between presents and the process's peak memory. On only when the
// environment sets HOOKSTONE_WINDOW_STATS; printed to standard error when the window closes.
class WindowStats {
public:
    WindowStats();
    ~WindowStats();
    WindowStats(const WindowStats&) = delete;
    WindowStats& operator=(const WindowStats&) = delete;

    void presented();

private:
    using Clock = std::chrono::steady_clock;

    bool on_ = false;
    long long firstPresentNs_ = 0;
    Clock::time_point last_{};
    std::vector<double> frameUs_;
};
