#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The scores reported to each leaderboard, kept in "leaderboards.json" in the data folder:
//   {"boards": {"HookstoneBoard0001": [5200, 3100]}}
// Each board keeps its ten best distinct scores, best first. Every change rewrites the file
// atomically. A file that can't be read as such a list (over 1 MiB, or with a score out of
// range) is reported once and shows no scores; the next report first moves it aside to "leaderboards.json.corrupt-YYYYMMDD-HHMMSS",
// so nothing in it is lost. Without a data folder the scores live for the run only.
class LeaderboardStore {
public:
    static constexpr std::size_t kKept = 10;
    // Money can't be negative, and every JSON reader keeps whole numbers up to 2^53 exact.
    static constexpr std::int64_t kMaxScore = (std::int64_t{1} << 53) - 1;
    static bool inRange(std::int64_t score);
    // "outside 0 to ...", for messages.
    static std::string rangeText();

    static std::vector<std::int64_t> scores(const std::string& leaderboardId);
    // Returns an error message (the score out of range, the file not written), empty when
    // the score is kept (or was already there or is below the ten best).
    static std::string report(const std::string& leaderboardId, std::int64_t score);
    // Forgets what was read; the next call reads the file again.
    static void reset();
};
