#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class SpriteRenderer;
}

// A first-time hint bubble: it grows in, holds for a few seconds and fades out. Tips show one at
// a time and not over the level's opening sign: a tip that comes while another shows waits unseen
// for its turn. A tip that paused the level lifts that pause as it goes, unless the pause popup
// or the level's end holds the level by then; a tip that paused nothing lifts nothing. The back
// key skips a tip that holds the level, or shows while one does, one a press.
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
    // Pauses the level for the shown tip `bubble` (nothing when it is null).
    static void pauseFor(engine::GameObject* bubble);

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    bool takeTurn();
    bool anotherShowing() const;
    void grow(float dt);
    void fade(float dt);
    // Gone, lifting the pause it made unless something else holds the level now.
    void finish();

    bool pausedLevel_ = false;
    bool waiting_ = true;
};
