#include "services/GameSettings.h"

#include "engine/core/JSONFile.h"
#include "engine/core/Log.h"
#include "engine/core/StaticFields.h"
#include "engine/input/KeyBindings.h"
#include "services/ServiceFiles.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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

// The "input" section: for each action one key name or a list of them.
using engine::KeyBindings;
constexpr const char* kInputSection = "input";
constexpr std::size_t kMaxKeysPerAction = 8;

std::string keyPath(KeyBindings::Action a) { return std::string("/") + kInputSection + "/" + KeyBindings::settingName(a); }

// Empty when `v` names keys SDL knows; `names` then holds them as SDL spells them, each once.
std::string keysProblem(const nlohmann::json& v, std::vector<std::string>& names)
{
    names.clear();
    const nlohmann::json list = v.is_string() ? nlohmann::json::array({v}) : v;
    if (!list.is_array() || list.empty() || list.size() > kMaxKeysPerAction)
        return "has the wrong type (a key name or a list of 1 to 8 key names belongs there)";
    for (const nlohmann::json& item : list) {
        if (!item.is_string()) return "has the wrong type (key names belong there)";
        const std::string name = item.get<std::string>();
        if (!KeyBindings::code(name)) return "names a key that doesn't exist: " + nlohmann::json(name).dump();
        const std::string canonical = KeyBindings::canonical(name);
        if (std::find(names.begin(), names.end(), canonical) == names.end()) names.push_back(canonical);
    }
    return {};
}

nlohmann::json keysJson(KeyBindings::Action a) { return nlohmann::json(KeyBindings::keys(a)); }

// A key can do one action. One the file names wins over an action's default; between two the
// file names, the one earlier in the list (launch, walkLeft, walkRight, back, pause,
// fullScreen) keeps it. Returns false when an action lost a key.
bool settleSharedKeys(const std::string& path, const std::array<bool, KeyBindings::actionCount>& given)
{
    bool clean = true;
    std::map<int, KeyBindings::Action> owner;
    for (const bool fromFile : {true, false}) {
        for (KeyBindings::Action a : KeyBindings::actions()) {
            if (given[static_cast<std::size_t>(a)] != fromFile) continue;
            std::vector<std::string> kept;
            for (const std::string& name : KeyBindings::keys(a)) {
                const int code = *KeyBindings::code(name);
                auto [it, fresh] = owner.emplace(code, a);
                if (fresh) {
                    kept.push_back(name);
                    continue;
                }
                clean = false;
                engine::Log::line("settings: " + path + ": " + nlohmann::json(name).dump() + " is the key of both " +
                                  KeyBindings::settingName(it->second) + " and " + KeyBindings::settingName(a) + "; " +
                                  KeyBindings::settingName(it->second) + " keeps it");
            }
            if (kept.empty()) engine::Log::line("settings: " + path + ": " + keyPath(a) + " has no key left");
            KeyBindings::set(a, kept);
        }
    }
    return clean;
}

// Takes the good entries of the input section; a bad one is reported and keeps its default.
bool takeKeys(const std::string& path, const nlohmann::json& file)
{
    bool allTaken = true;
    std::array<bool, KeyBindings::actionCount> given{};
    for (KeyBindings::Action a : KeyBindings::actions()) {
        if (!file.contains(kInputSection) || !file[kInputSection].contains(KeyBindings::settingName(a))) continue;
        std::vector<std::string> names;
        const std::string problem = keysProblem(file[kInputSection][KeyBindings::settingName(a)], names);
        if (!problem.empty()) {
            engine::Log::line("settings: " + path + ": " + keyPath(a) + " " + problem + "; its default " +
                              nlohmann::json(KeyBindings::defaults(a)).dump() + " is used");
            allTaken = false;
            continue;
        }
        KeyBindings::set(a, names);
        given[static_cast<std::size_t>(a)] = true;
    }
    return settleSharedKeys(path, given) && allTaken;
}

bool keysGood(const nlohmann::json& file)
{
    std::vector<std::string> names;
    for (KeyBindings::Action a : KeyBindings::actions()) {
        if (file.contains(kInputSection) && file[kInputSection].contains(KeyBindings::settingName(a)) &&
            !keysProblem(file[kInputSection][KeyBindings::settingName(a)], names).empty())
            return false;
    }
    return true;
}

// The runner's `set` takes one key name, or a JSON list of them.
engine::StaticFields::Entry keysField(KeyBindings::Action a)
{
    engine::StaticFields::Entry entry;
    auto parse = [](const std::string& text, std::vector<std::string>& names) {
        const bool list = !text.empty() && text.front() == '[';
        const nlohmann::json v = list ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json(text);
        return keysProblem(v, names);
    };
    entry.read = [a] { return keysJson(a); };
    entry.check = [parse](const std::string& text) {
        std::vector<std::string> names;
        return parse(text, names);
    };
    entry.write = [a, parse](const std::string& text) {
        std::vector<std::string> names;
        std::string error = parse(text, names);
        if (error.empty()) KeyBindings::set(a, names);
        return error;
    };
    entry.reset = [a] { KeyBindings::set(a, KeyBindings::defaults(a)); };
    return entry;
}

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
    for (KeyBindings::Action a : KeyBindings::actions()) {
        std::string name = "GameSettings.";
        name.append(kInputSection).append(".").append(KeyBindings::settingName(a));
        engine::StaticFields::add(name, keysField(a));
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
    if (file.contains(kInputSection) && !file[kInputSection].is_object()) return std::string("/") + kInputSection + " is not an object";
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
    return takeKeys(path, file) && allTaken;
}

bool allValuesGood(const nlohmann::json& file)
{
    for (const Setting& s : settings()) {
        if (file.contains(s.section) && file[s.section].contains(s.key) && !valueProblem(s, file[s.section][s.key]).empty())
            return false;
    }
    return keysGood(file);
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
    // Read as the level files are, so a broken file is told with the line and column.
    if (problem.empty() && engine::JSONFile::parse(text, file, problem)) problem = structureProblem(file);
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
        std::string problem = ServiceFiles::read(path, text, kMaxFileBytes);
        if (!problem.empty() || !engine::JSONFile::parse(text, file, problem)) return false;
        if (!structureProblem(file).empty() || !allValuesGood(file)) return false;
    }
    // The keys are the player's to write: what the game settled from them (a key given to one of
    // two actions) stays out of the file.
    nlohmann::json values = toJson();
    if (file.contains(kInputSection)) values.erase(kInputSection);
    file.merge_patch(values);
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
    for (KeyBindings::Action a : KeyBindings::actions()) out[kInputSection][KeyBindings::settingName(a)] = keysJson(a);
    return out;
}

void GameSettings::reset()
{
    for (const Setting& s : settings())
        std::visit([&](auto* p) { *p = defaultOf(s).get<std::remove_pointer_t<decltype(p)>>(); }, s.value);
    KeyBindings::reset();
}
