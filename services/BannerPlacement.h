#pragma once

#include "engine/ui/UIRect.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
} // namespace engine

// Where the bottom banner may stand so that it hides nothing the player needs: in a bar of the
// window beyond the view when one has room for it, else on the view's bottom edge, at the place
// nearest the middle whose rectangle touches no catchable object and no button, and no text where
// a place leaves the texts too. A layout that leaves no place clear of its objects and buttons
// keeps the banner out of sight; texts alone never hide it, as the banner stays shown.
class BannerPlacement {
public:
    // Canvas units kept between the banner and what it must not cover.
    static constexpr float margin = 4.0f;

    // The tags of what can be caught; the round installs it, since its catalogue says which.
    static std::function<std::vector<std::string>()>& catchableTags();

    // The centre on the canvas for `banner` (its rectangle's size counts): in a bar when one has
    // room, else where it stands now while that stays clear, else the free place nearest the
    // middle; empty when none is free.
    static std::optional<glm::vec2> bottomSpot(const engine::World& world, const engine::GameObject& banner);

    // What a banner must not cover, as canvas rectangles: every catchable object's picture and
    // every active button outside the `overlay` that draws the banner.
    static std::vector<engine::CanvasBox> keepClear(const engine::World& world, const engine::GameObject& overlay);
    // What it leaves readable where it can: every shown text outside the `overlay`, by its letters.
    static std::vector<engine::CanvasBox> textsToRead(const engine::World& world, const engine::GameObject& overlay);

    // The canvas centre for a box of `size` in a bar of a `window` (pixels) around the view at
    // `viewOrigin` of `viewSize`: the middle of the bar below the view, else the bottom of the
    // bar at its right, then at its left; empty when no bar holds the box whole.
    static std::optional<glm::vec2> barSpot(const glm::ivec2& window, const glm::ivec2& viewOrigin,
                                            const glm::ivec2& viewSize, const glm::vec2& size);

    // The free centre for a box of `size` resting on the bottom edge of a view `viewWidth` wide,
    // preferring `now`, then the place nearest the middle.
    static std::optional<glm::vec2> freeSpot(const std::vector<engine::CanvasBox>& clear, const glm::vec2& size,
                                             float viewWidth, std::optional<float> now);
};
