/*
 * Finds the canvas centre for the bottom banner, with the origin at the middle of the view and y
 * up. bottomSpot drives the rest: it first asks barSpot for room in the window beyond the view,
 * and only if there is none gathers the boxes of objects, buttons and texts for freeSpot to search
 * the bottom edge between them. If no place clears them all, a second search leaves out the texts.
 * The only state kept between calls is the tag source in catchableTags.
 */
#include "services/BannerPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {

// The places tried along the bottom edge, in canvas units.
constexpr float kStep = 5.0f;

// The comparisons are strict, so boxes that merely share an edge count as apart.
bool overlaps(const engine::CanvasBox& a, const engine::CanvasBox& b)
{
    return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y && b.min().y < a.max().y;
}

// The walk starts at the object itself, so the root counts as within itself.
bool isWithin(const engine::GameObject& object, const engine::GameObject& root)
{
    for (const engine::Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        if (&at->gameObject() == &root) return true;
    }
    return false;
}

// The upright canvas box around a sprite as drawn: its picture's size, scaled and turned with it.
std::optional<engine::CanvasBox> pictureBox(const engine::GameObject& object)
{
    const auto* renderer = object.getComponent<engine::SpriteRenderer>();
    if (renderer == nullptr) return std::nullopt;
    std::string problem;
    const engine::SpriteAsset* asset = engine::SpriteAsset::find(renderer->sprite, problem);
    if (asset == nullptr) return std::nullopt;
    const glm::vec2 half = asset->worldSize() * 0.5f;
    glm::vec2 lo(INFINITY);
    glm::vec2 hi(-INFINITY);
    // All four corners are needed, as a turn can make any of them the outermost: a 4 by 2 sprite
    // turned a quarter spans 2 by 4.
    for (const glm::vec2 corner : {glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y), glm::vec2(half.x, half.y),
                                   glm::vec2(-half.x, half.y)}) {
        const glm::vec2 at = engine::Screen::worldToCanvas(glm::vec2(object.transform().transformPoint({corner, 0.0f})));
        lo = glm::min(lo, at);
        hi = glm::max(hi, at);
    }
    return engine::CanvasBox{(lo + hi) * 0.5f, hi - lo};
}

// A label's canvas box, grown to its letters where they run past it.
std::optional<engine::CanvasBox> textBox(const engine::Text& text)
{
    const auto* rect = text.gameObject().getComponent<engine::UIRect>();
    const auto box = rect != nullptr ? rect->canvasBox() : std::nullopt;
    if (!box || rect->size.y == 0.0f) return std::nullopt;
    // The drawn height over the rectangle's own gives the scale: 40 over 20 is 2, so letters of 30
    // by 10 take 60 by 20. The check above keeps zero out of the division.
    const glm::vec2 drawn = text.preferredSize() * std::abs(box->size.y / rect->size.y);
    return engine::CanvasBox{box->center, glm::max(glm::abs(box->size), drawn)};
}

} // namespace

// Returned by reference so that a caller can assign it. Until then it is empty, and keepClear
// finds no catchable objects.
std::function<std::vector<std::string>()>& BannerPlacement::catchableTags()
{
    static std::function<std::vector<std::string>()> tags;
    return tags;
}

std::vector<engine::CanvasBox> BannerPlacement::keepClear(const engine::World& world, const engine::GameObject& overlay)
{
    std::vector<engine::CanvasBox> boxes;
    const std::vector<std::string> tags = catchableTags() ? catchableTags()() : std::vector<std::string>{};
    for (const std::string& tag : tags) {
        for (engine::GameObject* object : world.findGameObjectsWithTag(tag)) {
            if (auto box = pictureBox(*object)) boxes.push_back(*box);
        }
    }
    for (engine::Button* button : world.findObjectsOfType<engine::Button>()) {
        // Without this, a button on the banner itself would block the very place where it now
        // stands.
        if (isWithin(button->gameObject(), overlay)) continue;
        const auto* rect = button->gameObject().getComponent<engine::UIRect>();
        if (rect == nullptr) continue;
        if (auto box = rect->canvasBox()) boxes.push_back(*box);
    }
    return boxes;
}

std::vector<engine::CanvasBox> BannerPlacement::textsToRead(const engine::World& world, const engine::GameObject& overlay)
{
    std::vector<engine::CanvasBox> boxes;
    for (engine::Text* text : world.findObjectsOfType<engine::Text>()) {
        if (text->text().empty() || text->alpha() <= 0.0f || isWithin(text->gameObject(), overlay)) continue;
        if (auto box = textBox(*text)) boxes.push_back(*box);
    }
    return boxes;
}

std::optional<glm::vec2> BannerPlacement::freeSpot(const std::vector<engine::CanvasBox>& clear, const glm::vec2& size,
                                                   float viewWidth, std::optional<float> now)
{
    const float y = -engine::Screen::referenceHeight * 0.5f + size.y * 0.5f;
    // How far the centre may move with the banner still whole in the view: 400 wide with a 300
    // banner gives 50. A banner wider than the view gets 0, so only the middle is left.
    const float reach = std::max(0.0f, (viewWidth - size.x) * 0.5f);
    auto isFree = [&](float x) {
        const engine::CanvasBox box{{x, y}, size + glm::vec2(2.0f * margin)};
        return std::none_of(clear.begin(), clear.end(), [&](const engine::CanvasBox& c) { return overlaps(box, c); });
    };
    if (now && std::abs(*now) <= reach && isFree(*now)) return glm::vec2(*now, y);
    // Goes outward with the left place first, so the left wins a tie: a reach of 12 tries 0, -5,
    // 5, -10 and 10.
    for (float off = 0.0f; off <= reach; off += kStep) {
        if (isFree(-off)) return glm::vec2(-off, y);
        if (isFree(off)) return glm::vec2(off, y);
    }
    return std::nullopt;
}

std::optional<glm::vec2> BannerPlacement::barSpot(const glm::ivec2& window, const glm::ivec2& viewOrigin,
                                                  const glm::ivec2& viewSize, const glm::vec2& size)
{
    if (viewSize.y <= 0) return std::nullopt;
    // Window pixels to canvas units, from the view's centre with y up.
    const float k = static_cast<float>(viewSize.y) / engine::Screen::referenceHeight;
    const glm::vec2 centre = glm::vec2(viewOrigin) + glm::vec2(viewSize) * 0.5f;
    const float left = -centre.x / k;
    const float right = (static_cast<float>(window.x) - centre.x) / k;
    // Window pixels count downwards, so y flips here. With k = 1 and a view 600 high at the top of
    // a window 700 high, centre.y is 300 and bottom is -400.
    const float bottom = (centre.y - static_cast<float>(window.y)) / k;
    const float top = centre.y / k;
    const glm::vec2 half = glm::vec2(viewSize) * 0.5f / k;
    const bool fitsUpright = top - bottom >= size.y;

    // In that example the bar below runs from -400 to -300, so a box up to 100 high fits, centred
    // at -350. Sideways it is centred on the window, not the view.
    if (-half.y - bottom >= size.y && right - left >= size.x) return glm::vec2((left + right) * 0.5f, (bottom - half.y) * 0.5f);
    if (right - half.x >= size.x && fitsUpright) return glm::vec2((half.x + right) * 0.5f, bottom + size.y * 0.5f);
    if (-half.x - left >= size.x && fitsUpright) return glm::vec2((left - half.x) * 0.5f, bottom + size.y * 0.5f);
    return std::nullopt;
}

std::optional<glm::vec2> BannerPlacement::bottomSpot(const engine::World& world, const engine::GameObject& banner)
{
    const auto* rect = banner.getComponent<engine::UIRect>();
    if (rect == nullptr) return std::nullopt;
    const glm::ivec2 view(engine::Screen::width(), engine::Screen::height());
    if (auto bar = barSpot(engine::Screen::windowSize(), engine::Screen::viewOrigin(), view, rect->size)) return bar;
    const engine::Transform* parent = banner.transform().parent();
    const engine::GameObject& overlay = parent != nullptr ? parent->gameObject() : banner;
    const float viewWidth = static_cast<float>(view.x) / engine::Screen::canvasToPixels();
    const float now = banner.transform().localPosition().x;
    std::vector<engine::CanvasBox> clear = keepClear(world, overlay);
    // Texts go in behind the boxes that must stay clear, so cutting the list back to this length
    // drops just the texts.
    const std::size_t needed = clear.size();
    const std::vector<engine::CanvasBox> texts = textsToRead(world, overlay);
    clear.insert(clear.end(), texts.begin(), texts.end());
    if (auto spot = freeSpot(clear, rect->size, viewWidth, now)) return spot;
    clear.resize(needed);
    return freeSpot(clear, rect->size, viewWidth, now);
}
