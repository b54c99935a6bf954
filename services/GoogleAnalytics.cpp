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

std::string GoogleAnalytics::HitUrl(const std::string& host, const std::string& title)
{
    fillStatics();
    return "http://" + host + "/collect?v=1&ul=en-us&t=appview&sr=" + screenRes + "&an=" + UrlEncode(appName) +
           "&a=448166238&tid=" + propertyID + "&aid=" + bundleID + "&cid=" + UrlEncode(clientID) + "&_u=.sB&av=" +
           appVersion + "&_v=ma1b3&cd=" + UrlEncode(title) + "&qt=2500&z=185";
}

// The web request facility the hits were first sent through escapes a blank as "%20",
// not "+"; the collection endpoint reads both, and "%20" keeps the screen names readable
// in its reports the same way.
std::string GoogleAnalytics::UrlEncode(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                           byte == '-' || byte == '_' || byte == '.' || byte == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

void GoogleAnalytics::fillStatics()
{
    if (filled) return;
    filled = true;
    propertyID = GameSettings::analyticsPropertyId;
    bundleID = GameSettings::analyticsBundleId;
    appName = GameSettings::analyticsAppName;
    screenRes = std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height());
    clientID = ClientId::get();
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
