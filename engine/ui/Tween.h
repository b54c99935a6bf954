#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <functional>

namespace engine {

class CanvasGroup;
class Image;
class Text;

// A linear change of an opacity or a scale over a duration. A tween lives on the object it
// changes: it advances with that object's frames (in game time unless told to use real time),
// pauses while the object is inactive, and ends silently, without its completion action,
// when the object or the changed component is destroyed or the tween is cancelled.
// A new tween of the same value replaces the one running on it.
//
//   Tween::scale(*obj, glm::vec3(0.0f), 0.3f).setOnComplete([this] { gameObject().setActive(false); });
class Tween : public Component {
public:
    // Opacity from its value when the tween begins to `alpha`.
    static Tween& fade(Image& image, float alpha, float seconds);
    static Tween& fade(Text& text, float alpha, float seconds);
    static Tween& fade(CanvasGroup& group, float alpha, float seconds);
    // The object's local scale from its value when the tween begins to `scale`.
    static Tween& scale(GameObject& object, const glm::vec3& scale, float seconds);
    // Ends every tween of the object where it stands, without completion actions.
    static void cancel(GameObject& object);

    // Waits this long before the change begins.
    Tween& setDelay(float seconds);
    // Advances in real time, so it runs while the game's time is scaled or stopped.
    Tween& setUnscaledTime();
    // Runs once, when the tween reaches its end.
    Tween& setOnComplete(std::function<void()> action);

    void Update() override;
    bool finished() const { return finished_; }

private:
    // Captures the starting value; then applies the share t of the change, false when the changed value is gone.
    struct Change {
        const void* target = nullptr;
        std::function<void()> begin;
        std::function<bool(float t)> apply;
    };
    static Tween& start(GameObject& object, Change change, float seconds);
    static Change fadeChange(Component& component, std::function<float()> get, std::function<void(float)> set, float alpha);
    void finish(bool complete);

    Change change_;
    float duration_ = 0.0f;
    float delay_ = 0.0f;
    double elapsed_ = 0.0;
    bool begun_ = false;
    bool unscaled_ = false;
    bool finished_ = false;
    std::function<void()> onComplete_;
};

} // namespace engine
