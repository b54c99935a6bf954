/*
 * Runs one linear change as a component on the object being changed. The public builders pack the
 * change into two closures, begin to read the starting value and apply to write a blend, and hand
 * them to start, which ends a rival tween and adds the new one. Update then counts time, calls
 * begin once when the delay is over and apply on that and each later step, and finish ends the
 * tween. Only a tween that reaches its end runs its completion action.
 */
#include "engine/ui/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {
// Frame times add up in floats; a step this close to the end counts as the end.
constexpr double endTolerance = 1e-6;
} // namespace

Tween::Change Tween::fadeChange(Component& component, std::function<float()> get, std::function<void(float)> set, float alpha)
{
    // Shared because begin writes the starting value and apply reads it from a separate closure.
    auto from = std::make_shared<float>(0.0f);
    // get and set hold plain references to the component, so this Ref is tested before either is
    // called.
    Ref<Component> alive(&component);
    Change c;
    c.target = &component;
    c.begin = [from, alive, get] {
        if (alive) *from = get();
    };
    c.apply = [from, alive, set, alpha](float t) {
        if (!alive) return false;
        set(*from + (alpha - *from) * t);
        return true;
    };
    return c;
}

Tween& Tween::fade(Image& image, float alpha, float seconds)
{
    return start(image.gameObject(),
                 fadeChange(image, [&image] { return image.alpha(); }, [&image](float a) { image.setAlpha(a); }, alpha),
                 seconds);
}

Tween& Tween::fade(Text& text, float alpha, float seconds)
{
    return start(text.gameObject(),
                 fadeChange(text, [&text] { return text.alpha(); }, [&text](float a) { text.setAlpha(a); }, alpha), seconds);
}

Tween& Tween::fade(CanvasGroup& group, float alpha, float seconds)
{
    return start(group.gameObject(),
                 fadeChange(group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha), seconds);
}

Tween& Tween::scale(GameObject& object, const glm::vec3& scale, float seconds)
{
    // The tween lives on the object, so the transform outlasts it.
    Transform& transform = object.transform();
    auto from = std::make_shared<glm::vec3>(1.0f);
    Change c;
    c.target = &transform;
    c.begin = [from, &transform] { *from = transform.localScale(); };
    c.apply = [from, &transform, scale](float t) {
        transform.setLocalScale(*from + (scale - *from) * t);
        return true;
    };
    return start(object, std::move(c), seconds);
}

Tween& Tween::start(GameObject& object, Change change, float seconds)
{
    // Two tweens with the same target would both write it each frame, so the running one ends
    // first, where it stands. The target is a component's address: a fade and a scale on one
    // object differ and run together.
    for (Tween* running : object.getComponents<Tween>()) {
        if (!running->finished_ && running->change_.target == change.target) running->finish(false);
    }
    Tween* tween = object.addComponent<Tween>();
    tween->change_ = std::move(change);
    tween->duration_ = std::max(seconds, 0.0f);
    // A component added to an object without any is not created by itself.
    object.world().awaken(object);
    return *tween;
}

void Tween::cancel(GameObject& object)
{
    for (Tween* tween : object.getComponents<Tween>()) {
        if (!tween->finished_) tween->finish(false);
    }
}

Tween& Tween::setDelay(float seconds)
{
    delay_ = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::setUnscaledTime()
{
    unscaled_ = true;
    return *this;
}

Tween& Tween::setOnComplete(std::function<void()> action)
{
    onComplete_ = std::move(action);
    return *this;
}

void Tween::Update()
{
    if (finished_) return;
    elapsed_ += unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (elapsed_ + endTolerance < delay_) return;
    if (!begun_) {
        begun_ = true;
        change_.begin();
    }
    const double running = elapsed_ - delay_;
    // With a delay of 0.5 and a duration of 0.2, 0.6 s elapsed gives running 0.1 and t 0.5. A zero
    // duration is at its end on the first step, so the division never sees a zero.
    const bool atEnd = running + endTolerance >= duration_;
    const float t = atEnd ? 1.0f : static_cast<float>(running / duration_);
    // False means the component is gone, which ends the tween without its action.
    if (!change_.apply(t)) finish(false);
    else if (atEnd) finish(true);
}

void Tween::finish(bool complete)
{
    finished_ = true;
    gameObject().world().destroy(this);
    if (!complete) return;
    // Moved out first: the action may start new tweens on this object.
    std::function<void()> action = std::move(onComplete_);
    onComplete_ = nullptr;
    if (action) action();
}

} // namespace engine
