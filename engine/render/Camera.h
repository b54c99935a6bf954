#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class World;

// The scene's view: its object's position is the centre of the screen (a shake moves it).
// The view is always 2.4 units from the centre to the top edge (see Screen).
class Camera : public Component {
public:
    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

    // The main camera: the first active, enabled one; null when the scene has none.
    static Camera* main(const World& world);

    void declareFields(Fields& fields) override;
};

} // namespace engine
