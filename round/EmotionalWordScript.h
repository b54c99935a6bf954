#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class SpriteRenderer;
} // namespace engine

// A praise word or a bonus number that rises and fades out in one second, then goes.
// A number made of digit pictures has no picture of its own: its children fade instead.
class EmotionalWordScript : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> render;
    std::vector<engine::Ref<engine::GameObject>> Children;
    bool destroy = false;

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    // Lowers the opacity; true once it has fallen below 0.
    bool fade(float amount);
};
