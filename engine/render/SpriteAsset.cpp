/*
 * Finds SVG files, works out their size and rewrites their root tag to show a chosen part. It
 * scans only the root element's attributes as text rather than parsing the whole document.
 * SpriteAsset::find reads a file, measures it through readSvgSize and caches the result, while
 * SpriteSlot remembers the outcome for one renderer so that an unchanged path costs no new lookup.
 * svgPart uses the same attribute scan to replace the tag and copies the rest of the document
 * unchanged.
 */
#include "engine/render/SpriteAsset.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <map>
#include <sstream>

namespace engine {

namespace {
// A length in user units: a plain number or one in px; other units and percentages don't count.
bool parseLength(const std::string& text, float& out)
{
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) return false;
    // What follows the number is the unit: "24px" passes, while "50%" is refused, so readSvgSize
    // turns to the viewBox.
    const std::string unit(end);
    if (!unit.empty() && unit != "px") return false;
    out = v;
    return v > 0.0f;
}

// x, y, width and height.
bool parseViewBox(std::string text, glm::vec4& box)
{
    // Commas and spaces both separate the numbers, so "0,0,24,24" reads like "0 0 24 24".
    for (char& c : text) {
        if (c == ',') c = ' ';
    }
    std::istringstream in(text);
    float x, y, w, h;
    if (!(in >> x >> y >> w >> h) || w <= 0.0f || h <= 0.0f) return false;
    box = {x, y, w, h};
    return true;
}

bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '-' || c == '.'; }

// Where the root <svg> element's attributes start, or npos.
std::size_t rootElement(const std::string& text)
{
    for (std::size_t at = text.find("<svg"); at != std::string::npos; at = text.find("<svg", at + 1)) {
        const std::size_t after = at + 4;
        // The name must end here, so a longer element name that merely begins with "<svg" is
        // passed over.
        if (after < text.size() && (std::isspace(static_cast<unsigned char>(text[after])) || text[after] == '>' || text[after] == '/'))
            return after;
    }
    return std::string::npos;
}

// `end` is where the attributes stop: the tag's end, or what could not be read.
std::map<std::string, std::string> rootAttributes(const std::string& text, bool& found, std::size_t* end = nullptr)
{
    std::map<std::string, std::string> attributes;
    std::size_t i = rootElement(text);
    found = i != std::string::npos;
    if (!found) return attributes;
    auto skipSpace = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    while (true) {
        skipSpace();
        const std::size_t nameStart = i;
        while (i < text.size() && nameChar(text[i])) ++i;
        if (i == nameStart) break; // the end of the tag, or something unreadable
        const std::string name = text.substr(nameStart, i - nameStart);
        skipSpace();
        if (i >= text.size() || text[i] != '=') break;
        ++i;
        skipSpace();
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) break;
        // The value runs to the next quote of the same kind, so it may contain the other kind.
        const std::size_t close = text.find(text[i], i + 1);
        if (close == std::string::npos) break;
        // Values are kept as written, with entities undecoded, so svgPart can write them back
        // unchanged.
        attributes[name] = text.substr(i + 1, close - i - 1);
        i = close + 1;
    }
    if (end != nullptr) *end = i;
    return attributes;
}
} // namespace

bool readSvgSize(const std::string& text, glm::vec2& size, std::string& problem)
{
    bool found = false;
    std::map<std::string, std::string> a = rootAttributes(text, found);
    if (!found) {
        problem = "is not an SVG document (no <svg> element)";
        return false;
    }
    float w = 0.0f, h = 0.0f;
    // Both lengths must be usable; one alone is not combined with the viewBox.
    if (a.count("width") && a.count("height") && parseLength(a["width"], w) && parseLength(a["height"], h)) {
        size = {w, h};
        return true;
    }
    glm::vec4 box;
    // With width and height of "100%" and a viewBox of "0 0 64 32", the size is 64 x 32.
    if (a.count("viewBox") && parseViewBox(a["viewBox"], box)) {
        size = {box.z, box.w};
        return true;
    }
    problem = "declares no size (width and height in px, or a viewBox)";
    return false;
}

std::string svgPart(const std::string& text, const glm::vec4& part, const glm::ivec2& pixels)
{
    bool found = false;
    std::size_t end = 0;
    std::map<std::string, std::string> a = rootAttributes(text, found, &end);
    glm::vec2 size;
    std::string problem;
    if (!found || !readSvgSize(text, size, problem)) return {};
    glm::vec4 box{0.0f, 0.0f, size.x, size.y};
    // The viewBox sets the drawing's coordinates even where width and height differ from it. An
    // unusable one leaves the box at the declared size from 0, 0.
    if (a.count("viewBox")) parseViewBox(a["viewBox"], box);
    // For a box of 0 0 200 100, the part (0.5, 0, 1, 1) is the right half: 100 0 100 100.
    const glm::vec4 shown{box.x + part.x * box.z, box.y + part.y * box.w, (part.z - part.x) * box.z, (part.w - part.y) * box.w};
    // These four are written anew below, and an attribute may not appear twice in one tag.
    for (const char* name : {"width", "height", "viewBox", "preserveAspectRatio"}) a.erase(name);
    std::ostringstream root;
    // The classic locale guarantees a decimal point and no digit grouping, whatever the global
    // locale is.
    root.imbue(std::locale::classic());
    root.precision(9);
    for (const auto& [name, value] : a) {
        // A value containing a double quote must have been enclosed in single quotes, so it holds
        // none of those and can be enclosed in them again.
        const char quote = value.find('"') == std::string::npos ? '"' : '\'';
        root << ' ' << name << '=' << quote << value << quote;
    }
    root << " width=\"" << pixels.x << "\" height=\"" << pixels.y << "\" viewBox=\"" << shown.x << ' ' << shown.y << ' '
         << shown.z << ' ' << shown.w << "\" preserveAspectRatio=\"none\"";
    // The first piece ends just after "<svg", and the last begins where the attributes stopped, so
    // it brings the tag's closing bracket and the content.
    return text.substr(0, rootElement(text)) + root.str() + text.substr(end);
}

const SpriteAsset* SpriteAsset::find(const std::string& path, std::string& problem)
{
    const std::string file = Resources::find(path, ".svg");
    if (file.empty()) {
        problem = "no file " + path + ".svg in the content folders";
        return nullptr;
    }
    // By file, since the content folders may change (a test's own data, a --content folder).
    static std::map<std::string, SpriteAsset> cache;
    // Map entries stay in place as others are added, so the returned pointers remain valid for the
    // slots that keep them. Failures are not cached; a later call tries the file again.
    if (auto it = cache.find(file); it != cache.end()) return &it->second;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = file + " cannot be read";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    SpriteAsset asset{file, {}};
    if (!readSvgSize(text.str(), asset.pixelSize, problem)) {
        problem = file + " " + problem;
        return nullptr;
    }
    return &cache.emplace(file, asset).first->second;
}

const SpriteAsset* SpriteSlot::resolve(const std::string& path, const GameObject& owner)
{
    // A failed path also counts as resolved and returns null here, which keeps its message from
    // being logged every frame.
    if (resolved_ && path == path_) return asset_;
    resolved_ = true;
    path_ = path;
    asset_ = nullptr;
    if (path.empty()) return nullptr;
    std::string problem;
    asset_ = SpriteAsset::find(path, problem);
    if (asset_ == nullptr) Log::line("sprite '" + path + "' of object '" + owner.name() + "': " + problem);
    return asset_;
}

} // namespace engine
