#pragma once

#include <glm/glm.hpp>

#include <string>

namespace engine {

class GameObject;

// A sprite resource: an SVG file found by resource path, with the size it declares.
struct SpriteAsset {
    std::string file;
    glm::vec2 pixelSize{0.0f};

    // 100 SVG pixels make one world unit.
    glm::vec2 worldSize() const { return pixelSize / 100.0f; }

    // The sprite by resource path, cached; null with `problem` set when it is missing or unreadable.
    static const SpriteAsset* find(const std::string& path, std::string& problem);
};

// The size an SVG document declares (width and height in px, else its viewBox); false with `problem` set.
bool readSvgSize(const std::string& text, glm::vec2& size, std::string& problem);

// The document drawn `pixels` wide and high, stretched to them, showing only `part` of it
// (left, top, right, bottom as fractions of its sides), so a large sprite can be rasterized
// as it is drawn and only where the window shows it. Empty when the document declares no size.
std::string svgPart(const std::string& text, const glm::vec4& part, const glm::ivec2& pixels);

// A renderer's sprite: resolved again whenever its path changes; a path that can't be used is
// logged once, naming the object, and draws nothing.
class SpriteSlot {
public:
    const SpriteAsset* resolve(const std::string& path, const GameObject& owner);

private:
    bool resolved_ = false;
    std::string path_;
    const SpriteAsset* asset_ = nullptr;
};

} // namespace engine
