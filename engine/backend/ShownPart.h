#pragma once

#include "engine/backend/GeometryBatch.h"
#include "engine/backend/SpriteTextures.h"

#include <SDL2/SDL_rect.h>
#include <glm/glm.hpp>

namespace engine {

// A large upright sprite partly outside the view is rasterized only where the view shows it,
// at the size it is drawn: `raster` becomes that part and `corners` (window pixels, from the
// picture's top left round the quad) its place. False when none of it shows. A sprite that
// is small (under SpriteTextures::largeBytes) or turned is left as it is. `pictureSize` is the
// size the SVG declares.
bool shownPart(const glm::vec2& pictureSize, const SDL_Rect& view, SpriteRaster& raster, GeometryBatch::Corners& corners);

} // namespace engine
