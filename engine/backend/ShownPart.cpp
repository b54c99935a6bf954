#include "engine/backend/ShownPart.h"

#include "engine/backend/PixelSteps.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

bool shownPart(const glm::vec2& pictureSize, const SDL_Rect& view, SpriteRaster& raster, GeometryBatch::Corners& corners)
{
    const float aspect = pictureSize.y / std::max(pictureSize.x, 1e-6f);
    if (double(raster.pixelWidth()) * raster.pixelHeight(aspect) * 4.0 < double(SpriteTextures::largeBytes)) return true;
    // Corners go round the quad from the picture's top left; only an upright one is cut.
    const glm::vec2 across = corners[1] - corners[0];
    const glm::vec2 down = corners[3] - corners[0];
    if (std::abs(across.y) > 0.01f || std::abs(down.x) > 0.01f || std::abs(across.x) < 1.0f || std::abs(down.y) < 1.0f) return true;
    // The fractions of each side inside the view, widened to whole sixteenths so a slight move draws the same raster.
    const auto shown = [](float from, float length, float lo, float hi, int& first, int& last) {
        float a = (lo - from) / length, b = (hi - from) / length;
        if (a > b) std::swap(a, b);
        first = std::clamp(static_cast<int>(std::floor(a * 16.0f)), 0, 16);
        last = std::clamp(static_cast<int>(std::ceil(b * 16.0f)), 0, 16);
    };
    std::array<int, 4> part;
    shown(corners[0].x, across.x, float(view.x), float(view.x + view.w), part[0], part[2]);
    shown(corners[0].y, down.y, float(view.y), float(view.y + view.h), part[1], part[3]);
    if (part[2] <= part[0] || part[3] <= part[1]) return false;
    raster = SpriteRaster{snapUpToStep(std::abs(across.x)), snapUpToStep(std::abs(down.y)), part};
    const glm::vec2 origin = corners[0];
    const auto at = [&](int u, int v) { return origin + across * (float(u) / 16.0f) + down * (float(v) / 16.0f); };
    corners = {at(part[0], part[1]), at(part[2], part[1]), at(part[2], part[3]), at(part[0], part[3])};
    return true;
}

} // namespace engine
