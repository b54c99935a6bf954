#include "services/HitSender.h"

#include <cctype>

// A build without analytics has no HTTP client; hits go nowhere.
void HitSender::send(std::string) {}

bool HitSender::available() { return false; }

// The same encoding curl_easy_escape gives, so the hit text (and its log line) stays the same.
std::string HitSender::escape(const std::string& text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
