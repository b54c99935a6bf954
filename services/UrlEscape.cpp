/*
 * Escapes text byte by byte, so a multi-byte UTF-8 character becomes several %XX groups.
 */
#include "services/UrlEscape.h"

std::string urlEscape(const std::string& text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned keeps bytes from 0x80 up positive, so the indexes into hex stay within 0 to 15.
    for (const unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
