#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class GameObject;
class SpriteRenderer;
} // namespace engine

// The angel's entrance: it grows in, blinks for 1.6 seconds, then shrinks away towards the
// top left and leaves the angel "thienthan" in its place.
class angelZoomController : public engine::Component {
public:
    std::string Normal;
    std::string Hover;
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<engine::GameObject> tipThienThan;
    // Blink clock.
    float delay = 0;
    bool zoomInc = true;
    bool zoomDec = false;
    float speedZoom = 2;
    // Seconds of blinking so far.
    float delayTime = 0;

    static constexpr float blinkSeconds = 1.6f;

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    void grow(float dt);
    void shrink(float dt);
    void blink(float dt);
};
