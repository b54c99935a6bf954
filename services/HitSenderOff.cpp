#include "services/HitSender.h"

#include "services/UrlEscape.h"

// A build without analytics has no HTTP client; hits go nowhere.
void HitSender::send(std::string) {}

bool HitSender::available() { return false; }

// The same encoding the curl sender gives, so the hit text (and its log line) stays the same.
std::string HitSender::escape(const std::string& text) { return urlEscape(text); }
