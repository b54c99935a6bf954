/*
 * Loads JSON under two limits, one on the bytes read and one on nesting. read gathers the text and
 * hands it to parse, which measures the nesting before the library builds anything. On failure
 * both return false with a reason in problem and leave out as it was.
 */
#include "engine/core/JSONFile.h"

#include <fstream>

namespace engine {

namespace {
// The largest unit that divides evenly is used: 8388608 gives "8 MiB", while 1536 stays "1536
// bytes".
std::string sizeText(std::size_t bytes)
{
    if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}
} // namespace

bool JSONFile::read(const std::string& file, std::size_t maxBytes, nlohmann::json& out, std::string& problem)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot be read";
        return false;
    }
    // Read in pieces up to one byte past the cap: enough to tell, never the whole of a huge file.
    std::string text;
    char piece[1 << 16];
    while (text.size() <= maxBytes) {
        in.read(piece, sizeof piece);
        if (in.gcount() <= 0) break;
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end of the file sets only the eof and fail bits, so bad() singles out a real
    // read error.
    if (in.bad()) {
        problem = "cannot be read";
        return false;
    }
    if (text.size() > maxBytes) {
        problem = "is larger than the " + sizeText(maxBytes) + " such a file may hold";
        return false;
    }
    return parse(text, out, problem);
}

bool JSONFile::parse(const std::string& text, nlohmann::json& out, std::string& problem)
{
    if (depth(text) > kMaxDepth) {
        problem = "nests arrays and objects deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        problem = std::string("not valid JSON: ") + e.what();
        return false;
    }
}

int JSONFile::depth(const std::string& text)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The escaped character is passed over, so \" inside a string doesn't end it.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // Stops at the first level too many, 65, without scanning the rest of the text.
            if (deepest > kMaxDepth) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

} // namespace engine
