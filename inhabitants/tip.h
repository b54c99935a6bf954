#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class SpriteRenderer;
}

// A first-time hint bubble: it grows in, holds for a few seconds, fades out and then lifts the
// level's pause (whoever set it), so a creature's first appearance can stop the play meanwhile.
class tip : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> ren;
    // Alpha lost per second while fading.
    float t = 0;
    // Seconds held at full size.
    float delay = 3;
    // Still growing.
    bool isTipAnTrom = true;

    // Shows the tip `resource` at `at` unless the preference `key` says it was shown before;
    // marks it shown. Returns the bubble, or null when it was shown before (or can't be loaded).
    static engine::GameObject* showOnce(const char* key, const char* resource, const glm::vec3& at);

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    void grow(float dt);
    void fade(float dt);
};
