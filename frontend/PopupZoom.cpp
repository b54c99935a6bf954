/*
 * Builds the popup animations from tweens of a mask's alpha and a body's scale. open and close
 * combine the single steps, which popups may also call on their own. The tweens run on after these
 * calls return, so what must follow the closing hangs on the completion of the shrink.
 */
#include "frontend/PopupZoom.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tween.h"

void PopupZoom::open(engine::Image* mask, engine::GameObject* body, const glm::vec3& dim, float seconds)
{
    if (mask != nullptr) fadeMaskIn(*mask, dim, seconds);
    if (body != nullptr) grow(*body, seconds);
}

void PopupZoom::close(engine::GameObject& popup, engine::Image* mask, engine::GameObject* body, const glm::vec3& dim,
                      float seconds, bool hideMask)
{
    if (mask != nullptr) fadeMaskOut(*mask, dim, seconds);
    engine::Ref<engine::GameObject> closing(&popup);
    engine::Ref<engine::Image> layer(mask);
    // This runs when the tween ends, so it holds Refs and tests them then, as the popup or the
    // mask may be gone by that time.
    auto hide = [closing, layer, hideMask] {
        if (closing) closing->setActive(false);
        if (hideMask && layer) layer->gameObject().setActive(false);
    };
    if (body == nullptr) {
        hide();
        return;
    }
    shrink(*body, seconds).setOnComplete(hide);
}

void PopupZoom::fadeMaskIn(engine::Image& mask, const glm::vec3& dim, float seconds)
{
    mask.color = glm::vec4(dim, maskAlphaClosed);
    engine::Tween::fade(mask, maskAlphaOpen, seconds);
}

void PopupZoom::fadeMaskOut(engine::Image& mask, const glm::vec3& dim, float seconds)
{
    mask.color = glm::vec4(dim, maskAlphaOpen);
    engine::Tween::fade(mask, maskAlphaClosed, seconds);
}

void PopupZoom::grow(engine::GameObject& body, float seconds) { engine::Tween::scale(body, glm::vec3(1.0f), seconds); }

engine::Tween& PopupZoom::shrink(engine::GameObject& body, float seconds)
{
    return engine::Tween::scale(body, glm::vec3(0.0f), seconds);
}
