#include "services/GameSettings.h"

#include "engine/core/Log.h"
#include "engine/core/StaticFields.h"
#include "services/ServiceFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <variant>
#include <vector>

std::string GameSettings::adUnitIdRewar = "house-rewarded-video";
std::string GameSettings::adBannerUnitId = "house-banner";
std::string GameSettings::adPopupUnitId = "house-interstitial";
std::string GameSettings::legacyBannerUnitId = "house-legacy-banner";
std::string GameSettings::legacyInterstitialUnitId = "house-legacy-interstitial";
std::string GameSettings::testDeviceId = "house-test-device";
std::string GameSettings::simulatorDeviceId = "SIMULATOR";
std::string GameSettings::legacyTestDeviceId = "house-legacy-test-device";
double GameSettings::adLoadFailureChance = 0.0;
double GameSettings::rewardedVideoSeconds = 5.0;
std::string GameSettings::analyticsHost;
std::string GameSettings::analyticsPropertyId = "HS-0000";
std::string GameSettings::analyticsBundleId = "com.hookstone.game";
std::string GameSettings::analyticsAppName = "Hookstone";
std::string GameSettings::leaderboardId = "HookstoneBoard0001";
bool GameSettings::signInRefused = false;
double GameSettings::windowWidth = 0.0;
double GameSettings::windowHeight = 0.0;
bool GameSettings::windowFullScreen = false;

namespace {
// A player could otherwise hand the game a file of any size to parse.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// One setting: where it sits in the file, which static holds it and, for a number, the
// values it may take.
struct Setting {
    const char* section;
    const char* key;
    std::variant<std::string*, double*, bool*> value;
    double min = 0.0;
    double max = 0.0;
};

const std::vector<Setting>& settings()
{
    static const std::vector<Setting> all = {
        {"ads", "rewardedVideoUnitId", &GameSettings::adUnitIdRewar},
        {"ads", "bannerUnitId", &GameSettings::adBannerUnitId},
        {"ads", "interstitialUnitId", &GameSettings::adPopupUnitId},
        {"ads", "legacyBannerUnitId", &GameSettings::legacyBannerUnitId},
        {"ads", "legacyInterstitialUnitId", &GameSettings::legacyInterstitialUnitId},
        {"ads", "testDeviceId", &GameSettings::testDeviceId},
        {"ads", "simulatorDeviceId", &GameSettings::simulatorDeviceId},
        {"ads", "legacyTestDeviceId", &GameSettings::legacyTestDeviceId},
        {"ads", "loadFailureChance", &GameSettings::adLoadFailureChance, 0.0, 1.0},
        // No house video runs anywhere near ten minutes.
        {"ads", "rewardedVideoSeconds", &GameSettings::rewardedVideoSeconds, 0.0, 600.0},
        {"analytics", "host", &GameSettings::analyticsHost},
        {"analytics", "propertyId", &GameSettings::analyticsPropertyId},
        {"analytics", "bundleId", &GameSettings::analyticsBundleId},
        {"analytics", "appName", &GameSettings::analyticsAppName},
        {"leaderboard", "leaderboardId", &GameSettings::leaderboardId},
        {"leaderboard", "signInRefused", &GameSettings::signInRefused},
        {"window", "width", &GameSettings::windowWidth, 0.0, 16384.0},
        {"window", "height", &GameSettings::windowHeight, 0.0, 16384.0},
        {"window", "fullScreen", &GameSettings::windowFullScreen},
    };
    return all;
}

std::string fieldName(const Setting& s)
{
    return std::string("GameSettings.") + s.section + "." + s.key;
}

// The values before any file is read, for reset().
const nlohmann::json& defaults()
{
    static const nlohmann::json initial = GameSettings::toJson();
    return initial;
}

std::string jsonPath(const Setting& s) { return std::string("/") + s.section + "/" + s.key; }

// Empty when `value` may be stored in the setting; NaN is never in range.
std::string rangeProblem(const Setting& s, double value)
{
    if (value >= s.min && value <= s.max) return {};
    std::ostringstream text;
    text << value << " is not between " << s.min << " and " << s.max;
    return text.str();
}

const nlohmann::json& defaultOf(const Setting& s) { return defaults()[s.section][s.key]; }

// A number set by the runner is held to the same range as one read from the file.
engine::StaticFields::Entry rangedField(const Setting& s, double* p)
{
    engine::StaticFields::Entry entry = engine::StaticFields::field(p);
    entry.write = [s, p, write = entry.write](const std::string& text) -> std::string {
        std::string error = write(text);
        if (!error.empty()) return error;
        const std::string problem = rangeProblem(s, *p);
        if (!problem.empty()) {
            *p = defaultOf(s).get<double>();
            engine::Log::line("settings: " + fieldName(s) + " " + problem + "; its default " + defaultOf(s).dump() +
                              " is used");
        }
        return {};
    };
    return entry;
}

// The runner's `set` and the tests' reset reach the settings like any other static.
const bool registered = [] {
    defaults();
    for (const Setting& s : settings()) {
        std::visit(
            [&](auto* p) {
                using T = std::remove_pointer_t<decltype(p)>;
                if constexpr (std::is_same_v<T, double>) {
                    engine::StaticFields::add(fieldName(s), rangedField(s, p));
                } else {
                    engine::StaticFields::add(fieldName(s), engine::StaticFields::field(p));
                }
            },
            s.value);
    }
    return true;
}();

// Checks the file's value against the setting's type and range; empty when it can be taken.
std::string valueProblem(const Setting& s, const nlohmann::json& v)
{
    return std::visit(
        [&](auto* p) -> std::string {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return v.is_string() ? "" : "has the wrong type (text belongs there)";
            } else if constexpr (std::is_same_v<T, bool>) {
                return v.is_boolean() ? "" : "has the wrong type (true or false belongs there)";
            } else {
                return v.is_number() ? rangeProblem(s, v.get<double>()) : "has the wrong type (a number belongs there)";
            }
        },
        s.value);
}

// Problems that leave nothing of the file usable.
std::string structureProblem(const nlohmann::json& file)
{
    if (!file.is_object()) return "is not a JSON object";
    for (const Setting& s : settings()) {
        if (file.contains(s.section) && !file[s.section].is_object()) return std::string("/") + s.section + " is not an object";
    }
    return {};
}

// Takes every good value of the file; a bad one is reported and keeps its default.
bool take(const std::string& path, const nlohmann::json& file)
{
    bool allTaken = true;
    for (const Setting& s : settings()) {
        if (!file.contains(s.section) || !file[s.section].contains(s.key)) continue;
        const nlohmann::json& v = file[s.section][s.key];
        const std::string problem = valueProblem(s, v);
        if (!problem.empty()) {
            engine::Log::line("settings: " + path + ": " + jsonPath(s) + " " + problem + "; its default " +
                              defaultOf(s).dump() + " is used");
            allTaken = false;
            continue;
        }
        std::visit([&](auto* p) { *p = v.get<std::remove_pointer_t<decltype(p)>>(); }, s.value);
    }
    return allTaken;
}

bool allValuesGood(const nlohmann::json& file)
{
    for (const Setting& s : settings()) {
        if (file.contains(s.section) && file[s.section].contains(s.key) && !valueProblem(s, file[s.section][s.key]).empty())
            return false;
    }
    return true;
}

bool writeDefaults(const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path);
    out << GameSettings::toJson().dump(2) << "\n";
    return static_cast<bool>(out);
}
} // namespace

bool GameSettings::load(const std::string& path)
{
    reset();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        if (!writeDefaults(path)) engine::Log::line("settings: cannot write " + path + "; using the defaults");
        return true;
    }
    std::string text;
    std::string problem = ServiceFiles::read(path, text, kMaxFileBytes);
    nlohmann::json file;
    if (problem.empty()) {
        file = nlohmann::json::parse(text, nullptr, false);
        problem = file.is_discarded() ? "is not valid JSON" : structureProblem(file);
    }
    if (!problem.empty()) {
        engine::Log::line("settings: " + path + ": " + problem + "; using the defaults");
        return false;
    }
    return take(path, file);
}

bool GameSettings::save(const std::string& path)
{
    nlohmann::json file = nlohmann::json::object();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        // A file the player has to mend is left as it is.
        std::string text;
        if (!ServiceFiles::read(path, text, kMaxFileBytes).empty()) return false;
        file = nlohmann::json::parse(text, nullptr, false);
        if (file.is_discarded() || !structureProblem(file).empty() || !allValuesGood(file)) return false;
    }
    file.merge_patch(toJson());
    // A crash while writing leaves the old file, not half a new one.
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary);
        out << file.dump(2) << "\n";
        if (!out) return false;
    }
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

std::string GameSettings::pathFor(const std::string& dataDir)
{
    const char* name = "settings.json";
    if (!dataDir.empty()) return (std::filesystem::path(dataDir) / name).string();
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0')
        return (std::filesystem::path(config) / "hookstone" / name).string();
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return (std::filesystem::path(home) / ".config" / "hookstone" / name).string();
    return name;
}

nlohmann::json GameSettings::toJson()
{
    nlohmann::json out = nlohmann::json::object();
    for (const Setting& s : settings())
        std::visit([&](auto* p) { out[s.section][s.key] = *p; }, s.value);
    return out;
}

void GameSettings::reset()
{
    for (const Setting& s : settings())
        std::visit([&](auto* p) { *p = defaultOf(s).get<std::remove_pointer_t<decltype(p)>>(); }, s.value);
}
