#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Our stand-in for the phone platform's social and leaderboard service: sign-in, scores
// kept per leaderboard in a local file, and an in-game board view. Every completion
// callback runs on the main thread in a later frame, never inside the call; failures are
// silent (the callback gets false) so a button can simply be pressed again.
class SocialPlatform {
public:
    using Callback = std::function<void(bool success)>;

    static bool IsAuthenticated();
    // Refused while GameSettings::signInRefused is set.
    static void Authenticate(Callback done);
    // Keeps the best score per leaderboard; fails when signed out or when the file can't be written.
    static void ReportScore(std::int64_t score, const std::string& leaderboardId, Callback done);
    // Opens the board view of GameSettings::leaderboardId.
    static void ShowLeaderboardUI();
    static void reset();
};
