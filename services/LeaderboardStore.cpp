/*
 * Keeps all boards in one static State, read from the file on first use and again when the data
 * folder's path changes. Both scores and report reach it through current. A report works on copies
 * and writes the file before it touches memory, so after a failed write the boards in memory are
 * as they were. Nothing here locks the state, so calls must not overlap.
 */
#include "services/LeaderboardStore.h"

#include "engine/core/Log.h"
#include "services/ServiceFiles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>

namespace {
constexpr const char* kFileName = "leaderboards.json";
// Ten scores a board take a few hundred bytes; a file this big is not ours.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// loaded is separate from path because an empty path is a valid state, meaning memory only.
// corrupt stays set until a report has moved the damaged file away.
struct State {
    bool loaded = false;
    std::string path;
    bool corrupt = false;
    std::map<std::string, std::vector<std::int64_t>> boards;
};

State& state()
{
    static State s;
    return s;
}

// Returns the first problem as a phrase to follow the path in the log, empty when there is none. A
// file without "boards" passes as one with no scores. load relies on this check before it converts
// the lists to signed numbers.
std::string problemIn(const nlohmann::json& file)
{
    if (!file.is_object()) return "is not a JSON object";
    if (!file.contains("boards")) return {};
    const nlohmann::json& boards = file["boards"];
    if (!boards.is_object()) return "/boards is not an object";
    for (auto it = boards.begin(); it != boards.end(); ++it) {
        if (!it.value().is_array()) return "/boards/" + it.key() + " is not a list";
        for (const nlohmann::json& score : it.value()) {
            if (!score.is_number_integer()) return "/boards/" + it.key() + " holds something other than whole numbers";
            // An unsigned number beyond the signed range would wrap on the way in.
            const auto limit = static_cast<std::uint64_t>(LeaderboardStore::kMaxScore);
            // Whole numbers include unsigned ones, which are compared before any conversion. A
            // negative one such as -5 goes to inRange and is refused there.
            const bool inRange = score.is_number_unsigned() ? score.get<std::uint64_t>() <= limit
                                                            : LeaderboardStore::inRange(score.get<std::int64_t>());
            if (!inRange) return "/boards/" + it.key() + " holds " + score.dump() + ", " + LeaderboardStore::rangeText();
        }
    }
    return {};
}

void load(State& s, const std::string& path)
{
    // Starts from nothing and marks the path as loaded before any return, so a missing or damaged
    // file isn't read and logged again by every call.
    s = State{};
    s.loaded = true;
    s.path = path;
    std::error_code ec;
    // With the error code exists doesn't throw; a path that can't be examined counts as no file.
    if (path.empty() || !std::filesystem::exists(path, ec)) return;
    std::string text;
    std::string problem;
    nlohmann::json file;
    problem = ServiceFiles::read(path, text, kMaxFileBytes);
    if (problem.empty()) {
        // The false turns exceptions off: bad text gives a discarded value, tested on the next
        // line.
        file = nlohmann::json::parse(text, nullptr, false);
        problem = file.is_discarded() ? "is not valid JSON" : problemIn(file);
    }
    if (!problem.empty()) {
        s.corrupt = true;
        engine::Log::line("leaderboard: " + path + " " + problem + "; its scores are not shown and it is kept as it is");
        return;
    }
    if (!file.contains("boards")) return;
    for (auto it = file["boards"].begin(); it != file["boards"].end(); ++it) {
        std::vector<std::int64_t> scores = it.value().get<std::vector<std::int64_t>>();
        // The order matters: unique removes only neighbours that are equal, and the cut must drop
        // the lowest. 3100, 5200, 3100 becomes 5200, 3100. The file itself stays as it is until
        // the next report.
        std::sort(scores.begin(), scores.end(), std::greater<>());
        scores.erase(std::unique(scores.begin(), scores.end()), scores.end());
        if (scores.size() > LeaderboardStore::kKept) scores.resize(LeaderboardStore::kKept);
        s.boards[it.key()] = std::move(scores);
    }
}

// Reads the file of the data folder now in use, again whenever that folder changes.
State& current()
{
    State& s = state();
    const std::string path = ServiceFiles::path(kFileName);
    if (!s.loaded || s.path != path) load(s, path);
    return s;
}

// The damaged file keeps its contents under a new name; the game writes a fresh one.
std::string moveAside(const std::string& path)
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string aside = path + ".corrupt-" + stamp;
    // On failure the error goes back to report, which then stops before it could write over the
    // damaged file.
    if (std::rename(path.c_str(), aside.c_str()) != 0) return "cannot move " + path + " aside: " + std::strerror(errno);
    engine::Log::line("leaderboard: " + path + " moved aside to " + aside);
    return {};
}

nlohmann::json toJson(const std::map<std::string, std::vector<std::int64_t>>& boards)
{
    // Begins with an empty object, so "boards" is present even when there are none.
    nlohmann::json file = {{"boards", nlohmann::json::object()}};
    for (const auto& [id, scores] : boards) file["boards"][id] = scores;
    return file;
}
} // namespace

std::vector<std::int64_t> LeaderboardStore::scores(const std::string& leaderboardId)
{
    const State& s = current();
    auto it = s.boards.find(leaderboardId);
    // An unknown board gives an empty list and isn't added to the map.
    return it == s.boards.end() ? std::vector<std::int64_t>{} : it->second;
}

bool LeaderboardStore::inRange(std::int64_t score) { return score >= 0 && score <= kMaxScore; }

std::string LeaderboardStore::rangeText()
{
    std::string text = "outside 0 to ";
    text += std::to_string(kMaxScore);
    return text;
}

std::string LeaderboardStore::report(const std::string& leaderboardId, std::int64_t score)
{
    if (!inRange(score)) return "the score is " + rangeText();
    State& s = current();
    auto known = s.boards.find(leaderboardId);
    std::vector<std::int64_t> scores = known == s.boards.end() ? std::vector<std::int64_t>{} : known->second;
    // A score already on the board is a success with nothing to write.
    if (std::find(scores.begin(), scores.end(), score) != scores.end()) return {};
    scores.push_back(score);
    std::sort(scores.begin(), scores.end(), std::greater<>());
    if (scores.size() > kKept) scores.resize(kKept);
    // The new score was itself cut off. With ten scores from 1000 down to 100, a report of 50
    // lands eleventh, is dropped, and ends here without a write.
    if (std::find(scores.begin(), scores.end(), score) == scores.end()) return {};

    if (!s.path.empty()) {
        // The file gets a changed copy of all boards; s.boards follows only after the write
        // succeeded.
        std::map<std::string, std::vector<std::int64_t>> boards = s.boards;
        boards[leaderboardId] = scores;
        if (s.corrupt) {
            std::string error = moveAside(s.path);
            if (!error.empty()) return error;
            // Cleared as soon as the move worked, even if the write below fails, because the
            // damaged file is then no longer at this path.
            s.corrupt = false;
        }
        std::string error = ServiceFiles::writeAtomically(s.path, toJson(boards).dump(2) + "\n");
        if (!error.empty()) return error;
    }
    s.boards[leaderboardId] = std::move(scores);
    return {};
}

// Clears loaded too, which is what makes the next call read the file. Scores that lived only in
// memory are lost.
void LeaderboardStore::reset() { state() = State{}; }
