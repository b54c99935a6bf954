#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <glm/glm.hpp>

namespace engine {

class World;

// The root of an interface tree. Its children are laid out in canvas units (800 x 480
// reference, origin at the screen's centre, y up); canvases with a higher sorting order are
// drawn over, and take the pointer before, those with a lower one. A canvas inside another
// canvas's tree is part of that tree.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    // The camera the canvas is shown through. Drawing is in screen space either way; it is
    // kept so a canvas that outlives its scene can be handed the new scene's camera.
    Ref<GameObject> worldCamera;

    void declareFields(Fields& fields) override;

    // Adds every active canvas to the draw queue: canvases by sorting order (ties in creation
    // order), each in tree order, parents before children. Items get the canvas's sorting
    // order as their layer and a rising order shared by pictures and texts.
    static void drawAll(World& world);

    // The topmost element at a canvas point that takes the pointer (a button, toggle or slider,
    // or a picture or label marked as a raycast target), or empty.
    static GameObject* raycast(World& world, const glm::vec2& canvasPoint);

    // The raycast at the pointer, taken once per frame so every element agrees on it even
    // when a click changes the interface in the middle of the frame.
    static GameObject* underPointer(World& world);

    // Forgets the frame's pointer result (tests start from a clean state).
    static void reset();
};

} // namespace engine
