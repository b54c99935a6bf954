#include "services/GoogleAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/StaticFields.h"
#include "engine/render/Screen.h"
#include "services/ClientId.h"
#include "services/GameSettings.h"
#include "services/HitSender.h"

std::string GoogleAnalytics::propertyID;
std::string GoogleAnalytics::bundleID;
std::string GoogleAnalytics::appName;
const std::string GoogleAnalytics::appVersion = "1.0";
std::string GoogleAnalytics::screenRes;
std::string GoogleAnalytics::clientID;
bool GoogleAnalytics::filled = false;
bool GoogleAnalytics::offLogged = false;

namespace {
const engine::StaticFieldRegistration statics{
    {"GoogleAnalytics.propertyID", &GoogleAnalytics::propertyID},
    {"GoogleAnalytics.bundleID", &GoogleAnalytics::bundleID},
    {"GoogleAnalytics.appName", &GoogleAnalytics::appName},
    {"GoogleAnalytics.appVersion", &GoogleAnalytics::appVersion},
    {"GoogleAnalytics.screenRes", &GoogleAnalytics::screenRes},
    {"GoogleAnalytics.clientID", &GoogleAnalytics::clientID},
};

// A host name or address with an optional port: nothing that could add a path, a query
// or a user to the request.
bool isHostName(const std::string& host)
{
    if (host.empty()) return false;
    for (const char c : host) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                             c == '-' || c == ':' || c == '[' || c == ']';
        if (!allowed) return false;
    }
    return true;
}
} // namespace

// With the flags reset too, a reset run fills the fields again and says once more that it sends nothing.
const bool GoogleAnalytics::registered = [] {
    engine::StaticFields::add("GoogleAnalytics.filled", engine::StaticFields::field(&filled));
    engine::StaticFields::add("GoogleAnalytics.offLogged", engine::StaticFields::field(&offLogged));
    return true;
}();

void GoogleAnalytics::LogScreen(const std::string& title)
{
    fillStatics();
    engine::Log::line("analytics screen: " + title);
    const std::string& host = GameSettings::analyticsHost;
    if (!sendable(host)) return;
    HitSender::send(HitUrl(host, title));
}

// Every value is encoded, the literals too: a setting holding "&cid=" or "#" must stay one
// value of its key instead of adding a key or cutting the request short.
std::string GoogleAnalytics::HitUrl(const std::string& host, const std::string& title)
{
    fillStatics();
    // Made only once a view is about to be sent: with analytics off no id is kept at all.
    if (clientID.empty()) clientID = ClientId::get();
    const std::pair<const char*, std::string> query[] = {
        {"v", "1"},           {"ul", "en-us"},   {"t", "appview"},   {"sr", screenRes}, {"an", appName},
        {"a", "448166238"},   {"tid", propertyID}, {"aid", bundleID}, {"cid", clientID}, {"_u", ".sB"},
        {"av", appVersion},   {"_v", "ma1b3"},   {"cd", title},      {"qt", "2500"},    {"z", "185"},
    };
    std::string url = "http://" + host + "/collect";
    char separator = '?';
    for (const auto& [key, value] : query) {
        url += separator + std::string(key) + "=" + UrlEncode(value);
        separator = '&';
    }
    return url;
}

// The sender's own encoding, so that what is sent is encoded the way the sender reads it; a
// blank becomes "%20", as the web request facility the hits were first sent through wrote
// it (the collection endpoint reads it and "+" alike).
std::string GoogleAnalytics::UrlEncode(const std::string& text) { return HitSender::escape(text); }

void GoogleAnalytics::fillStatics()
{
    if (filled) return;
    filled = true;
    propertyID = GameSettings::analyticsPropertyId;
    bundleID = GameSettings::analyticsBundleId;
    appName = GameSettings::analyticsAppName;
    screenRes = std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height());
}

bool GoogleAnalytics::Configured() { return OffReason().empty(); }

std::string GoogleAnalytics::OffReason()
{
    const std::string& host = GameSettings::analyticsHost;
    if (!HitSender::available()) return "analytics is off: this build has no analytics";
    if (host.empty()) return "analytics is off: no host is set in the settings";
    if (!isHostName(host)) return "analytics is off: host '" + host + "' is not a host name";
    return {};
}

bool GoogleAnalytics::sendable(const std::string& host)
{
    if (HitSender::available() && isHostName(host)) return true;
    if (!offLogged) {
        offLogged = true;
        engine::Log::line(OffReason() + ", screen views are not sent");
    }
    return false;
}
