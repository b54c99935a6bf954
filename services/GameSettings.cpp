#include "services/GameSettings.h"

#include "engine/core/Log.h"
#include "engine/core/StaticFields.h"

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

namespace {
// One setting: where it sits in the file and which static holds it.
struct Setting {
    const char* section;
    const char* key;
    std::variant<std::string*, double*, bool*> value;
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
        {"ads", "loadFailureChance", &GameSettings::adLoadFailureChance},
        {"ads", "rewardedVideoSeconds", &GameSettings::rewardedVideoSeconds},
        {"analytics", "host", &GameSettings::analyticsHost},
        {"analytics", "propertyId", &GameSettings::analyticsPropertyId},
        {"analytics", "bundleId", &GameSettings::analyticsBundleId},
        {"analytics", "appName", &GameSettings::analyticsAppName},
        {"leaderboard", "leaderboardId", &GameSettings::leaderboardId},
        {"leaderboard", "signInRefused", &GameSettings::signInRefused},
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

// The runner's `set` and the tests' reset reach the settings like any other static.
const bool registered = [] {
    defaults();
    for (const Setting& s : settings())
        std::visit([&](auto* p) { engine::StaticFields::add(fieldName(s), engine::StaticFields::field(p)); }, s.value);
    return true;
}();

// Checks the file's value against the setting's type before anything is taken from it.
std::string typeProblem(const Setting& s, const nlohmann::json& v)
{
    const bool ok = std::visit([&](auto* p) {
        using T = std::remove_pointer_t<decltype(p)>;
        if constexpr (std::is_same_v<T, std::string>) return v.is_string();
        if constexpr (std::is_same_v<T, double>) return v.is_number();
        if constexpr (std::is_same_v<T, bool>) return v.is_boolean();
    }, s.value);
    return ok ? std::string() : std::string("/") + s.section + "/" + s.key + " has the wrong type";
}

std::string problemIn(const nlohmann::json& file)
{
    if (!file.is_object()) return "is not a JSON object";
    for (const Setting& s : settings()) {
        if (!file.contains(s.section)) continue;
        const nlohmann::json& section = file[s.section];
        if (!section.is_object()) return std::string("/") + s.section + " is not an object";
        if (!section.contains(s.key)) continue;
        std::string problem = typeProblem(s, section[s.key]);
        if (!problem.empty()) return problem;
    }
    if (file.contains("ads") && file["ads"].contains("loadFailureChance")) {
        const double chance = file["ads"]["loadFailureChance"].get<double>();
        if (chance < 0.0 || chance > 1.0) return "/ads/loadFailureChance is not between 0 and 1";
    }
    return {};
}

void take(const nlohmann::json& file)
{
    for (const Setting& s : settings()) {
        if (!file.contains(s.section) || !file[s.section].contains(s.key)) continue;
        const nlohmann::json& v = file[s.section][s.key];
        std::visit([&](auto* p) { *p = v.get<std::remove_pointer_t<decltype(p)>>(); }, s.value);
    }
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
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json file = nlohmann::json::parse(text.str(), nullptr, false);
    std::string problem = file.is_discarded() ? "is not valid JSON" : problemIn(file);
    if (!problem.empty()) {
        engine::Log::line("settings: " + path + ": " + problem + "; using the defaults");
        return false;
    }
    take(file);
    return true;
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
    take(defaults());
}
