#pragma once

#include <nlohmann/json.hpp>

#include <string>

// The player-editable settings of the services: one JSON file, "settings.json", in the
// per-user config folder ($XDG_CONFIG_HOME/hookstone, else ~/.config/hookstone; with
// --data-dir, in that folder). A first start writes the file with the defaults below.
// A key the file leaves out keeps its default, and so does a value of the wrong type or
// out of range, with a log line naming it. A file that isn't a JSON object of sections (or
// is over 1 MiB) is reported and all the defaults are used. The file is never rewritten:
// the player mends it.
//
// The "input" section names the keys of the game's actions (see engine::KeyBindings): each entry
// one SDL key name or a list of them; a key named for two actions goes to one of them, logged.
//
// The values are static fields, so the runner's `set` can change them for a run.
class GameSettings {
public:
    // Advertising: the ad unit identifiers, the test devices named in requests, the chance
    // that a load fails, and how long the house rewarded video runs.
    static std::string adUnitIdRewar;
    static std::string adBannerUnitId;
    static std::string adPopupUnitId;
    static std::string legacyBannerUnitId;
    static std::string legacyInterstitialUnitId;
    static std::string testDeviceId;
    static std::string simulatorDeviceId;
    static std::string legacyTestDeviceId;
    static double adLoadFailureChance;
    static double rewardedVideoSeconds;

    // Analytics: no host, no hits.
    static std::string analyticsHost;
    static std::string analyticsPropertyId;
    static std::string analyticsBundleId;
    static std::string analyticsAppName;

    // Social sign-in and the leaderboard.
    static std::string leaderboardId;
    static bool signInRefused;

    // The window as the player left it: its size in screen units (0: the game's own choice)
    // and whether it was full screen.
    static double windowWidth;
    static double windowHeight;
    static bool windowFullScreen;

    // Reads the file, creating it with the defaults when it doesn't exist. Returns false
    // (after a log line naming the file and each problem) when a default had to be used.
    static bool load(const std::string& path);
    // Writes the current values back, keeping what else the file holds; a file that is not
    // valid settings is left alone for the player to mend. False when nothing was written.
    static bool save(const std::string& path);
    // The file in a data folder given on the command line, else in the per-user config folder.
    static std::string pathFor(const std::string& dataDir);
    // Every setting as the file holds it.
    static nlohmann::json toJson();
    // Back to the defaults, as at start-up.
    static void reset();
};
