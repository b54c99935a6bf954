#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The scores reported to each leaderboard, kept in "leaderboards.json" in the data folder:
//   {"boards": {"HookstoneBoard0001": [5200, 3100]}}
// Each board keeps its ten best distinct scores, best first. Every change rewrites the file
// atomically. A file that can't be read as such a list is reported once and shows no
// scores; the next report first moves it aside to "leaderboards.json.corrupt-YYYYMMDD-HHMMSS",
// so nothing in it is lost. Without a data folder the scores live for the run only.
class LeaderboardStore {
public:
    static constexpr std::size_t kKept = 10;

    static std::vector<std::int64_t> scores(const std::string& leaderboardId);
    // Returns an error message, empty when the score is kept (or was already there).
    static std::string report(const std::string& leaderboardId, std::int64_t score);
    // Forgets what was read; the next call reads the file again.
    static void reset();
};
