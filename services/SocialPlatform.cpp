/*
 * Sign-in is a single flag, scores go on to LeaderboardStore, and outcomes reach the caller
 * through SocialCompletions instead of a direct call. A report is checked against the flag first,
 * so Authenticate has to succeed before a score can reach the store. A reset signs out, drops
 * queued answers and resets the store together.
 */
#include "services/SocialPlatform.h"

#include "engine/core/Log.h"
#include "engine/core/StaticFields.h"
#include "services/GameSettings.h"
#include "services/LeaderboardStore.h"
#include "services/LeaderboardView.h"
#include "services/SocialCompletions.h"

#include <utility>

namespace {
bool authenticated = false;

void answer(SocialPlatform::Callback done, bool success)
{
    // An empty callback is dropped here, since calling an empty std::function in a later frame
    // would throw.
    if (done) SocialCompletions::post([done = std::move(done), success] { done(success); });
}

// Signed in or not shows in dumps and can be set; a reset also drops the answers on their way.
const bool registered = [] {
    engine::StaticFields::Entry entry = engine::StaticFields::field(&authenticated);
    entry.reset = [] { SocialPlatform::reset(); };
    engine::StaticFields::add("SocialPlatform.authenticated", std::move(entry));
    return true;
}();
} // namespace

bool SocialPlatform::IsAuthenticated() { return authenticated; }

void SocialPlatform::Authenticate(Callback done)
{
    if (GameSettings::signInRefused) {
        engine::Log::line("social: sign-in refused");
    } else if (!authenticated) {
        authenticated = true;
        engine::Log::line("social: signed in");
    }
    answer(std::move(done), authenticated);
}

void SocialPlatform::ReportScore(std::int64_t score, const std::string& leaderboardId, Callback done)
{
    // Empty means success, and the first failed check wins: a signed-out call without a
    // leaderboard id says "not signed in".
    std::string error;
    if (!authenticated) {
        error = "not signed in";
    } else if (leaderboardId.empty()) {
        error = "no leaderboard id";
    } else {
        error = LeaderboardStore::report(leaderboardId, score);
    }
    const std::string what = "leaderboard " + leaderboardId + ": score " + std::to_string(score);
    engine::Log::line(error.empty() ? what + " reported" : what + " not reported: " + error);
    answer(std::move(done), error.empty());
}

void SocialPlatform::ShowLeaderboardUI() { LeaderboardView::open(GameSettings::leaderboardId); }

void SocialPlatform::reset()
{
    authenticated = false;
    SocialCompletions::clear();
    LeaderboardStore::reset();
}
