#pragma once

#include <string>

// Sends analytics requests from one background thread, so a slow or absent network never
// holds up a frame. A request is an HTTP GET whose answer and network errors are ignored;
// the first request curl refuses to make (a malformed URL) is logged. The thread
// starts with the first request and is stopped and joined when the program ends; requests
// still waiting then are dropped. In the browser the page's fetch sends them instead, in the
// background too, and no thread is started. The desktop's libcurl is loaded with the first
// request, so a game that sends none never loads it; where it can't be loaded the hits are
// dropped, said once in the log.
class HitSender {
public:
    // Hands the URL to the thread and returns at once. When too many are waiting (the
    // network hangs) the new one is dropped rather than kept without bound.
    static void send(std::string url);
    // False in a build without analytics (no HTTP client): every hit is dropped.
    static bool available();
    // URL encoding as curl's (curl_easy_escape): letters, digits and "-_.~" stay, every other
    // byte becomes %XX.
    static std::string escape(const std::string& text);
};
