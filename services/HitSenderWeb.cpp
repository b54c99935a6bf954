#include "services/HitSender.h"

#include "services/UrlEscape.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace {
constexpr int kMaxWaiting = 32;
constexpr unsigned kTimeoutMs = 10000;

// Requests in flight; past the limit a new one is dropped, as natively.
int inFlight = 0;

void finished(emscripten_fetch_t* fetch)
{
    --inFlight;
    emscripten_fetch_close(fetch);
}
} // namespace

// The browser sends it in the background; the answer, and any error, only closes the request.
void HitSender::send(std::string url)
{
    if (inFlight >= kMaxWaiting) return;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = kTimeoutMs;
    attr.onsuccess = finished;
    attr.onerror = finished;
    ++inFlight;
    if (emscripten_fetch(&attr, url.c_str()) == nullptr) --inFlight;
}

bool HitSender::available() { return true; }

std::string HitSender::escape(const std::string& text) { return urlEscape(text); }
