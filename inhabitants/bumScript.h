#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class SpriteRenderer;
} // namespace engine

// One part ("exp1", "exp2" or "exp3") of an explosion: it grows quickly, then slowly while it
// fades, shakes the camera for its first second, and destroys the valuables it reaches.
// Barrels it reaches explode in turn.
class bumScript : public engine::Component {
public:
    // Growth per second.
    float speed = 4;
    engine::Ref<engine::SpriteRenderer> render;
    // Camera-shake clock: shaking from 1 until it passes 2.
    float delay = 1;
    // Size at which the part stops growing fast and starts to fade.
    float scale = 1;

    static constexpr float shakeUntil = 2.0f;
    static constexpr float shakeAmplitude = 0.02f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDestroy() override;
    void declareFields(engine::Fields& fields) override;

private:
    void shakeCamera(float dt);
    void grow(float dt);
    void fade(float dt);
    void vanish();
    void destroyValuable(engine::GameObject& object);
    void chain(engine::GameObject& barrel);
    engine::GameObject* camera() const;
};
