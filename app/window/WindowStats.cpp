/*
 * Measures start-up time, frame time and peak memory, and prints one line when destroyed. The
 * first present is stamped with the wall clock, so that another process can compare it with its
 * own time; later ones store gaps from the steady clock, which no clock change disturbs.
 */
#include "app/window/WindowStats.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {
// The median of the last frames: those of the scene the run ends in.
constexpr std::size_t framesKept = 300;

// Gives -1 where the proc file or its VmHWM line is missing.
long peakRssKib()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}
} // namespace

WindowStats::WindowStats() : on_(std::getenv("HOOKSTONE_WINDOW_STATS") != nullptr) {}

WindowStats::~WindowStats()
{
    if (!on_) return;
    // With fewer than 300 gaps it takes what there is.
    std::vector<double> last(frameUs_.end() - static_cast<long>(std::min(framesKept, frameUs_.size())), frameUs_.end());
    double median = 0.0;
    if (!last.empty()) {
        // Puts just the middle element in place, without a full sort. With an even count it is the
        // upper of the two middle values: index 2 of 4.
        std::nth_element(last.begin(), last.begin() + static_cast<long>(last.size() / 2), last.end());
        median = last[last.size() / 2];
    }
    std::fprintf(stderr, "window first-present-ns=%lld peak-rss-kib=%ld frame-us=%.1f\n", firstPresentNs_, peakRssKib(),
                 median);
}

void WindowStats::presented()
{
    if (!on_) return;
    const Clock::time_point now = Clock::now();
    // Zero means nothing has been presented yet. The first present has no gap before it, so n
    // presents give n - 1 samples.
    if (firstPresentNs_ == 0) {
        firstPresentNs_ = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    } else {
        frameUs_.push_back(std::chrono::duration<double, std::micro>(now - last_).count());
    }
    last_ = now;
}
