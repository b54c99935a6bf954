// The runner's `ads` command: in headless and scripted runs the script answers the advertising
// service, as the network would in the window.

#include "app/runner/HeadlessRunner.h"
#include "services/AdRewardedVideo.h"
#include "services/AdService.h"

#include <algorithm>
#include <map>

namespace {
constexpr const char* usage = "ads video loaded|fail|reward|close, ads interstitial loaded|fail|close, or ads banner loaded|fail";

const std::map<std::string, std::vector<std::string>>& verbs()
{
    // Built on first use; check reads it to decide which verbs each kind of ad takes.
    static const std::map<std::string, std::vector<std::string>> table = {
        {"video", {"loaded", "fail", "reward", "close"}},
        {"interstitial", {"loaded", "fail", "close"}},
        {"banner", {"loaded", "fail"}},
    };
    return table;
}

AdKind kindOf(const std::string& name)
{
    if (name == "video") return AdKind::RewardedVideo;
    if (name == "interstitial") return AdKind::Interstitial;
    // Only "banner" gets here, because check has already refused other names.
    return AdKind::Banner;
}

void check(const ScriptCommand& c)
{
    // Both arguments exist: the command is registered with a minimum of 2, and the runner counts
    // them before calling check.
    auto it = verbs().find(c.args[0]);
    if (it == verbs().end() || std::find(it->second.begin(), it->second.end(), c.args[1]) == it->second.end())
        throw ScriptError(c.line, std::string("usage: ") + usage);
}

// The full-screen ad of that kind in view, or a script error.
std::shared_ptr<HouseAd> showing(const ScriptCommand& c, AdKind kind)
{
    std::shared_ptr<HouseAd> full = AdService::fullScreen();
    if (!full || full->kind() != kind) throw ScriptError(c.line, "ads " + c.args[0] + " " + c.args[1] + ": no " + c.args[0] + " is showing");
    return full;
}

void run(HeadlessRunner&, const ScriptCommand& c)
{
    const AdKind kind = kindOf(c.args[0]);
    const std::string& verb = c.args[1];
    if (verb == "loaded" || verb == "fail") {
        // Zero means no load was waiting for this answer, so the script is out of step with the
        // game and stops.
        if (AdService::answerLoads(kind, verb == "loaded") == 0)
            throw ScriptError(c.line, "ads " + c.args[0] + " " + verb + ": no " + c.args[0] + " is loading");
    } else if (verb == "reward") {
        // The table lists reward under video alone, and showing has matched the ad's kind, which
        // is what the unchecked cast relies on.
        std::static_pointer_cast<AdRewardedVideo>(showing(c, kind))->earnReward();
    } else {
        showing(c, kind)->close();
    }
    AdService::waitUntilIdle();
}

// Initialising this constant registers the command before main runs, so no start-up call is
// needed.
const bool registered = [] {
    HeadlessRunner::addCommand("ads", {usage, 2, 2, check, run});
    return true;
}();
} // namespace
