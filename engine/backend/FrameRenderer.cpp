/*
 * Draws a frame's queued sprites, lines and texts through one batch of textured quads. draw()
 * copies the queue into frame_, and render() clears the window, sorts the copy and draws each
 * item, mapping its space to window pixels and cutting it to its clip. Because the copy is kept,
 * redraw() and saveScreenshot() can render the same frame again. Along the way each drawn text is
 * noted in drawnTexts_, and sprites drawn later mark the texts they hide, so those notes depend on
 * the drawing order.
 */
#include "engine/backend/FrameRenderer.h"

#include "engine/backend/PixelSteps.h"
#include "engine/backend/ShownPart.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAsset.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <tuple>
#include <utility>

namespace engine {

namespace {

// Where a space's coordinates land in window pixels: origin + point * scale.
struct PixelMap {
    glm::vec2 origin;
    // The y scale is negative where the space's y grows upwards, so lengths are taken from its
    // absolute value.
    glm::vec2 scale;

    glm::vec2 operator()(const glm::vec2& p) const { return origin + p * scale; }
};

PixelMap pixelMap(DrawSpace space)
{
    const glm::vec2 size(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const glm::vec2 view(Screen::viewOrigin());
    switch (space) {
    case DrawSpace::World: {
        const float ppu = Screen::pixelsPerUnit();
        const glm::vec2 camera = Screen::cameraPosition();
        // The camera's own point lands in the middle of the view. With a view of 800 by 600 at the
        // window's corner, 100 pixels per unit and the camera at (1, 2), the origin is (300, 500),
        // and the point (1, 2) maps to (300 + 100, 500 - 200) = (400, 300).
        return {view + size * 0.5f + glm::vec2(-camera.x, camera.y) * ppu, {ppu, -ppu}};
    }
    case DrawSpace::Canvas: {
        const float s = Screen::canvasToPixels();
        return {view + size * 0.5f, {s, -s}};
    }
    case DrawSpace::Gui: return {view, size / glm::vec2(Screen::referenceWidth, Screen::referenceHeight)};
    }
    return {{0.0f, 0.0f}, {1.0f, 1.0f}};
}

bool yUp(DrawSpace space) { return space != DrawSpace::Gui; }

// The pixel rectangle of a box given by two corners in a space.
SDL_FRect pixelBox(const PixelMap& map, const glm::vec2& a, const glm::vec2& b)
{
    const glm::vec2 p = map(a);
    const glm::vec2 q = map(b);
    // A flipped y swaps which corner is the upper one; sorting them keeps the width and height
    // from going negative.
    const glm::vec2 lo = glm::min(p, q);
    const glm::vec2 hi = glm::max(p, q);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

SDL_Rect viewRect()
{
    const glm::ivec2 o = Screen::viewOrigin();
    return {o.x, o.y, Screen::width(), Screen::height()};
}

SDL_Rect windowRect()
{
    const glm::ivec2 size = Screen::windowSize();
    return {0, 0, size.x, size.y};
}

// Everything is cut to the view, so what lies beyond it (a creature waiting off the field) stays
// hidden; only a draw marked for it may stand in the bars.
const SDL_Rect* clipRect(const ClipRect& clip, const PixelMap& map, SDL_Rect& out)
{
    const SDL_Rect view = clip.beyondView ? windowRect() : viewRect();
    if (!clip.enabled) {
        out = view;
        return &out;
    }
    const SDL_FRect f = pixelBox(map, clip.min, clip.max);
    // Rounded outwards so that a pixel partly inside stays: 10.4 to 20.2 becomes 10 to 21, a width
    // of 11.
    const int x0 = static_cast<int>(std::floor(f.x));
    const int y0 = static_cast<int>(std::floor(f.y));
    const SDL_Rect own{x0, y0, static_cast<int>(std::ceil(f.x + f.w)) - x0, static_cast<int>(std::ceil(f.y + f.h)) - y0};
    if (SDL_IntersectRect(&own, &view, &out) == SDL_FALSE) out = {view.x, view.y, 0, 0};
    return &out;
}

// A picture at least this opaque over a text's middle hides it from a reader (a popup's veil or card).
constexpr float coverAlpha = 0.1f;

// The bars beside or above the view: the scene's background, darkened, so they frame the art.
constexpr float barShade = 0.3f;

// Starts at the picture's upper left and goes round by the upper right; the corners given to
// quad() must follow the same order or the picture comes out turned or mirrored.
const GeometryBatch::Corners wholeTexture{glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};

// The world, then the canvases over it, then the immediate-mode interface over both; within a
// space by layer and order, and at a tie sprites, then lines, then texts.
template <class Draw, class Kind>
std::tuple<int, int, int, int> sortKey(const Draw& d, Kind kind)
{
    return {static_cast<int>(d.space), d.layer, d.order, static_cast<int>(kind)};
}

} // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const std::string& spriteCacheFolder)
    : renderer_(renderer), sprites_(renderer, spriteCacheFolder), texts_(renderer), batch_(renderer)
{
}

void FrameRenderer::draw(const glm::vec4& background)
{
    frame_.sprites = DrawQueue::sprites();
    frame_.lines = DrawQueue::lines();
    frame_.texts = DrawQueue::texts();
    frame_.background = background;
    hasFrame_ = true;
    std::vector<std::string_view> drawn;
    drawn.reserve(frame_.sprites.size());
    for (const SpriteDraw& d : frame_.sprites) drawn.push_back(d.sprite);
    // Sprites are announced before any is drawn, and both caches close their frame after the last
    // one.
    sprites_.beginFrame(std::move(drawn));
    render();
    sprites_.endFrame();
    texts_.endFrame();
}

// Renders the stored copy without opening or closing a frame on the sprite and text caches.
void FrameRenderer::redraw() { render(); }

std::vector<FrameRenderer::Item> FrameRenderer::drawingOrder()
{
    std::vector<Item> items;
    items.reserve(frame_.sprites.size() + frame_.lines.size() + frame_.texts.size());
    for (std::size_t i = 0; i < frame_.sprites.size(); ++i) {
        const SpriteDraw& d = frame_.sprites[i];
        Item item{Kind::Sprite, i, sortKey(d, Kind::Sprite)};
        // World sprites alone may be regrouped at a tie; those of the other spaces keep the order
        // they were queued in.
        const SpriteAsset* asset = d.space == DrawSpace::World ? sprites_.asset(d.sprite) : nullptr;
        if (asset != nullptr) {
            item.picture = &d.sprite;
            item.width = snapUpToStep(rasterWidth(d, *asset));
        }
        items.push_back(item);
    }
    for (std::size_t i = 0; i < frame_.lines.size(); ++i) items.push_back({Kind::Line, i, sortKey(frame_.lines[i], Kind::Line)});
    for (std::size_t i = 0; i < frame_.texts.size(); ++i) items.push_back({Kind::Text, i, sortKey(frame_.texts[i], Kind::Text)});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.key != b.key) return a.key < b.key;
        if (a.picture == nullptr || b.picture == nullptr) return false;
        // Equal pictures of equal raster width become neighbours, so the batch gets quads of one
        // texture in a row: A, B, A at one layer and order is drawn A, A, B. Sprites that must
        // overlap in a given way need different orders.
        if (*a.picture != *b.picture) return *a.picture < *b.picture;
        return a.width < b.width;
    });
    return items;
}

float FrameRenderer::rasterWidth(const SpriteDraw& d, const SpriteAsset& asset) const
{
    // Wide enough for the larger of the two stretches.
    const glm::vec2 pixels = glm::abs(d.size * pixelMap(d.space).scale);
    // The texture keeps the picture's own proportions, so a stretched height may ask for more
    // width than the drawn width does: a 200 by 100 picture drawn at 100 by 100 pixels needs
    // max(100, 100 * 200 / 100) = 200.
    return std::max(pixels.x, pixels.y * asset.pixelSize.x / asset.pixelSize.y);
}

void FrameRenderer::render(bool texts)
{
    batch_.resetCount();
    drawnTexts_.clear();
    // A clip left set from before would also cut the fill of the view below.
    SDL_RenderSetClipRect(renderer_, nullptr);
    const glm::vec4& bg = frame_.background;
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(std::clamp(bg.r, 0.0f, 1.0f) * 255),
                           static_cast<Uint8>(std::clamp(bg.g, 0.0f, 1.0f) * 255),
                           static_cast<Uint8>(std::clamp(bg.b, 0.0f, 1.0f) * 255), 255);
    const glm::ivec2 window = Screen::windowSize();
    // A window larger than the view in either direction has bars. The whole window is cleared in
    // the darkened colour first, then the view is filled over it: a channel of 0.5 gives 38 in the
    // bars and 127 in the view.
    if (window.x > Screen::width() || window.y > Screen::height()) {
        SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(std::clamp(bg.r * barShade, 0.0f, 1.0f) * 255),
                               static_cast<Uint8>(std::clamp(bg.g * barShade, 0.0f, 1.0f) * 255),
                               static_cast<Uint8>(std::clamp(bg.b * barShade, 0.0f, 1.0f) * 255), 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(std::clamp(bg.r, 0.0f, 1.0f) * 255),
                               static_cast<Uint8>(std::clamp(bg.g, 0.0f, 1.0f) * 255),
                               static_cast<Uint8>(std::clamp(bg.b, 0.0f, 1.0f) * 255), 255);
        const SDL_Rect view = viewRect();
        SDL_RenderFillRect(renderer_, &view);
    } else {
        SDL_RenderClear(renderer_);
    }
    for (const Item& it : drawingOrder()) {
        switch (it.kind) {
        case Kind::Sprite: drawSprite(frame_.sprites[it.index]); break;
        case Kind::Line: drawLine(frame_.lines[it.index]); break;
        case Kind::Text:
            if (texts) drawText(frame_.texts[it.index]);
            break;
        }
    }
    // Quads still waiting in the batch have to reach the renderer before the clip is lifted and
    // the overlay is drawn, or they would land on top of it.
    batch_.flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (overlay_) overlay_();
}

void FrameRenderer::drawSprite(const SpriteDraw& d)
{
    if (d.color.a <= 0.0f) return;
    const PixelMap map = pixelMap(d.space);
    const SpriteAsset* asset = sprites_.asset(d.sprite);
    if (asset == nullptr) return;
    const glm::vec2 half = d.size * 0.5f;
    // Makes the first corner the picture's upper left whether y grows up or down, to match
    // wholeTexture.
    const float top = yUp(d.space) ? 1.0f : -1.0f;
    const float a = glm::radians(d.rotationDegrees);
    // Turns the corners in the space's own units, before mapping: a positive angle looks
    // counterclockwise where y grows upwards and clockwise in the Gui space.
    const glm::mat2 turn(std::cos(a), std::sin(a), -std::sin(a), std::cos(a));
    GeometryBatch::Corners corners;
    const glm::vec2 local[4] = {{-half.x, top * half.y}, {half.x, top * half.y}, {half.x, -top * half.y}, {-half.x, -top * half.y}};
    for (std::size_t i = 0; i < 4; ++i) corners[i] = map(d.center + turn * local[i]);
    // The same stepped width drawingOrder() sorts by; a different one here would undo its grouping
    // by texture.
    SpriteRaster raster{snapUpToStep(rasterWidth(d, *asset))};
    SDL_Rect view;
    clipRect(ClipRect{}, map, view);
    if (!shownPart(asset->pixelSize, view, raster, corners)) return;
    SDL_Texture* texture = sprites_.get(*asset, d.sprite, raster);
    if (texture == nullptr) return;
    SDL_Rect clip;
    batch_.use(texture, clipRect(d.clip, map, clip));
    batch_.quad(corners, wholeTexture, d.color);
    // Only texts drawn so far are in the list, so a text that comes after this sprite, and thus
    // lies over it, isn't marked.
    if (d.color.a >= coverAlpha) markCovered(corners, clip);
}

void FrameRenderer::markCovered(const GeometryBatch::Corners& corners, const SDL_Rect& clip)
{
    // A turned sprite counts by the upright box around its corners, cut to what its clip lets
    // show.
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    lo = glm::max(lo, glm::vec2(clip.x, clip.y));
    hi = glm::min(hi, glm::vec2(clip.x + clip.w, clip.y + clip.h));
    for (DrawnText& t : drawnTexts_) {
        // The middle decides: glyphs from 100 to 150 have theirs at 125, so a box from 120 to 300
        // covers them across and one from 130 doesn't.
        const glm::vec2 centre(t.glyphs.x + t.glyphs.w * 0.5f, t.glyphs.y + t.glyphs.h * 0.5f);
        if (centre.x >= lo.x && centre.x <= hi.x && centre.y >= lo.y && centre.y <= hi.y) t.covered = true;
    }
}

void FrameRenderer::drawLine(const LineDraw& d)
{
    if (d.color.a <= 0.0f) return;
    const PixelMap map = pixelMap(d.space);
    const glm::vec2 p = map(d.from);
    const glm::vec2 q = map(d.to);
    const float length = glm::length(q - p);
    // A line without length has no direction, and the division below would fail on it.
    if (length <= 0.0f) return;
    const float width = std::max(1.0f, d.width * std::fabs(map.scale.y));
    const glm::vec2 dir = (q - p) / length;
    // Half the width to either side: from (0, 0) to (10, 0) at width 4, side is (0, 2) and the
    // quad spans y from -2 to 2.
    const glm::vec2 side = glm::vec2(-dir.y, dir.x) * (width * 0.5f);
    SDL_Rect clip;
    batch_.use(nullptr, clipRect(ClipRect{}, map, clip));
    batch_.quad({p + side, q + side, q - side, p - side}, wholeTexture, d.color);
}

void FrameRenderer::drawText(const TextDraw& d)
{
    if (d.color.a <= 0.0f || d.text.empty()) return;
    const PixelMap map = pixelMap(d.space);
    const SDL_FRect box = pixelBox(map, d.boxMin, d.boxMin + d.boxSize);
    const float wanted = d.fontSize * std::fabs(map.scale.y);
    // Smaller than a pixel there is nothing to read; past this point the size is also above zero,
    // so the divisions by it and by shrink hold.
    if (wanted < 1.0f) return;
    // Made at a stepped size and drawn at the one asked for.
    const int size = snapUpToStep(wanted);
    // Brings the stepped raster back to the wanted size: were 19 raised to 20, shrink would be
    // 0.95.
    const float shrink = wanted / static_cast<float>(size);
    // The alignment counts row by row, three to a row: 5 is column 2 and row 1, right and middle.
    const int column = static_cast<int>(d.align) % 3; // left, centre, right
    const int row = static_cast<int>(d.align) / 3;    // upper, middle, lower
    // Interface labels wrap at their box's width, with a little slack so that a box sized to its
    // text doesn't wrap on rounding; immediate-mode labels run over their box, as its styles do.
    const int wrap = d.space == DrawSpace::Canvas ? static_cast<int>(std::ceil(box.w / shrink * 1.05f)) + 2 : 0;
    const auto align = static_cast<TextTextures::Align>(column);
    TextTextures::Text t = texts_.get(d.text, d.bold, size, wrap, align);
    // Over several lines the slack would let them run past the box: they wrap at its width.
    if (wrap > 0 && t.lines > 1) t = texts_.get(d.text, d.bold, size, static_cast<int>(std::floor(box.w / shrink)), align);
    if (t.texture == nullptr) return;
    const glm::vec2 s = glm::vec2(static_cast<float>(t.width), static_cast<float>(t.height)) * shrink;
    // The free space is shared out by halves: with 40 pixels to spare, the columns start at 0, 20
    // and 40. Whole pixels keep the glyphs from blurring between two.
    const glm::vec2 o(std::round(box.x + (box.w - s.x) * 0.5f * static_cast<float>(column)),
                      std::round(box.y + (box.h - s.y) * 0.5f * static_cast<float>(row)));
    SDL_Rect clip;
    clipRect(d.clip, map, clip);
    const float rim = d.outlineColor.a > 0.0f ? d.outlineWidth * std::fabs(map.scale.y) : 0.0f;
    // The rim goes under the fill, so its stamps are added first. This path also serves when no
    // composed texture could be had.
    if (rim <= 0.0f || !drawFadingOutlined(t, o, s, rim, d, clip)) {
        batch_.use(t.texture, &clip);
        if (rim > 0.0f) drawOutline(o, s, rim, d.outlineColor);
        batch_.quad({o, o + glm::vec2(s.x, 0), o + s, o + glm::vec2(0, s.y)}, wholeTexture, d.color);
    }
    SDL_Rect shown;
    const SDL_Rect glyphs{static_cast<int>(std::floor(o.x)), static_cast<int>(std::floor(o.y)),
                          static_cast<int>(std::ceil(s.x)), static_cast<int>(std::ceil(s.y))};
    // A text clipped away entirely is still noted, with an empty rectangle, so the list holds each
    // text drawn.
    if (SDL_IntersectRect(&glyphs, &clip, &shown) == SDL_FALSE) shown = {glyphs.x, glyphs.y, 0, 0};
    drawnTexts_.push_back({d.text, d.space, box, shown, d.color, d.outlineColor, rim, false});
}

void FrameRenderer::drawOutline(const glm::vec2& o, const glm::vec2& s, float rim, const glm::vec4& color)
{
    // Adds quads only: the caller must have put the text's texture in use on the batch, since the
    // rim is the same glyphs shifted and tinted.
    for (const glm::vec2& stamp : TextTextures::rimStamps(rim)) {
        const glm::vec2 p = o + stamp;
        batch_.quad({p, p + glm::vec2(s.x, 0), p + s, p + glm::vec2(0, s.y)}, wholeTexture, color);
    }
}

// An outlined text drawn at partial opacity is composed at full opacity first and takes its
// alpha once; fully opaque, its stamps overlap unseen and are drawn straight.
bool FrameRenderer::drawFadingOutlined(const TextTextures::Text& t, const glm::vec2& o, const glm::vec2& s, float rim,
                                       const TextDraw& d, const SDL_Rect& clip)
{
    // The stronger alpha is taken out and put back in the one final draw: a fill of 0.5 and a rim
    // of 0.25 are composed at 1 and 0.5, then faded by 0.5. drawText() has turned away a fill
    // without alpha, so this is above zero.
    const float opacity = std::max(d.color.a, d.outlineColor.a);
    if (opacity >= 1.0f) return false;
    const glm::vec4 fill(glm::vec3(d.color), d.color.a / opacity);
    const glm::vec4 rimColor(glm::vec3(d.outlineColor), d.outlineColor.a / opacity);
    const TextTextures::Outlined composed = texts_.outlined(t, s, rim, fill, rimColor);
    if (composed.texture == nullptr) return false;
    // The composed texture has a margin round the glyphs for the rim; stepping back by it puts the
    // glyphs at o again.
    const glm::vec2 at = o - glm::vec2(static_cast<float>(composed.margin));
    const glm::vec2 size(static_cast<float>(composed.width), static_cast<float>(composed.height));
    // Premultiplied colours must shrink along with the alpha, or the text would glow as it fades;
    // otherwise the alpha alone carries it.
    const glm::vec4 fade = composed.premultiplied ? glm::vec4(opacity) : glm::vec4(1.0f, 1.0f, 1.0f, opacity);
    batch_.use(composed.texture, &clip);
    batch_.quad({at, at + glm::vec2(size.x, 0), at + size, at + glm::vec2(0, size.y)}, wholeTexture, fade);
    return true;
}

bool FrameRenderer::saveScreenshot(const std::string& file, bool texts, std::string& problem)
{
    // Renders the stored frame afresh, overlay included, since SDL doesn't keep the picture once
    // it has been presented. Without texts, drawnTexts_ is left empty afterwards.
    render(texts);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (shot == nullptr) {
        problem = SDL_GetError();
        return false;
    }
    // The file is written only if the pixels were read. SDL_image reports through SDL's own error,
    // so one message serves both failures.
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, file.c_str()) == 0;
    if (!ok) problem = SDL_GetError();
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace engine
