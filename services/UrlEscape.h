#pragma once

#include <string>

// URL encoding as curl_easy_escape does it (letters, digits and "-_.~" stay, every other byte
// becomes %XX), for the hit senders that have no curl.
std::string urlEscape(const std::string& text);
