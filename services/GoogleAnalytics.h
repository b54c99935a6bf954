#pragma once

#include <string>

// Screen views for the analytics service: one fire-and-forget HTTP GET per view. The
// identity fields are filled once, the first time a screen is logged, and keep those
// values for the rest of the run (the screen size included); the client id waits for the
// first view actually sent, so that with analytics off none is made.
class GoogleAnalytics {
public:
    static std::string propertyID;
    static std::string bundleID;
    static std::string appName;
    static const std::string appVersion;
    static std::string screenRes;
    static std::string clientID;

    // Sends the view of `title` to the host set in the settings; with no host set it is
    // only logged. Never waits for the network, and a failed request goes unnoticed.
    static void LogScreen(const std::string& title);

    // Whether the settings name a host the views can be sent to (and the build can send).
    static bool Configured();
    // Why nothing is sent, in plain words; empty when Configured().
    static std::string OffReason();

    // The request for one view of `title` to `host`, every query value URL-encoded. Makes
    // the client id when there is none yet.
    static std::string HitUrl(const std::string& host, const std::string& title);
    // Form encoding: UTF-8 bytes, letters, digits and "-_.~" as they are, every other byte
    // (the blank too) as %XX.
    static std::string UrlEncode(const std::string& text);

private:
    static void fillStatics();
    static bool sendable(const std::string& host);

    static bool filled;
    static bool offLogged;
    static const bool registered;
};
