/*
 * Tracks hover and press for one control and picks its look. Update works in a fixed order: hover,
 * press start, drag, release or click, then the look, so a later step sees what the earlier ones
 * set. A press is remembered in pressing_ until the pointer is released or the control is
 * disabled.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {
// The control that answers for `object`: its own, or the nearest one above it.
const Selectable* controlOf(const GameObject* object)
{
    for (const Transform* t = object ? &object->transform() : nullptr; t != nullptr; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            // A disabled or destroyed control is passed over and the search goes on upwards; one
            // that is merely not interactable still answers, and so keeps the pointer from
            // controls above it.
            if (c->destroyed() || !c->enabled()) continue;
            if (const auto* s = c->as<Selectable>()) return s;
        }
    }
    return nullptr;
}
} // namespace

void Selectable::declareLookFields(Fields& fields)
{
    fields("interactable", interactable)("targetGraphic", targetGraphic)("normalColor", normalColor)(
        "hoverColor", hoverColor)("pressedColor", pressedColor)("disabledColor", disabledColor)(
        "hoverSprite", hoverSprite)("pressedSprite", pressedSprite)("disabledSprite", disabledSprite);
}

void Selectable::Awake() { UIRect::require(gameObject()); }

bool Selectable::isInteractable() const { return interactable && CanvasGroup::allowInteraction(gameObject()); }

const Selectable* Selectable::controlAt(World& world, const glm::vec2& canvasPoint)
{
    return controlOf(Canvas::raycast(world, canvasPoint));
}

bool Selectable::ownsPointer() const { return controlOf(Canvas::underPointer(gameObject().world())) == this; }

void Selectable::Update()
{
    // A control sliding under a pointer at rest waits for the pointer to move before it looks hovered.
    if (Input::pointerActive()) hovered_ = ownsPointer();
    if (Input::pointerDown()) pressing_ = hovered_ && isInteractable();
    // Needs no hover, so a drag goes on after the pointer leaves the control; it also runs in the
    // frames of the press and the release.
    if (pressing_) onDrag(Screen::worldToCanvas(Input::pointerWorld()));
    if (Input::pointerUp()) {
        // Worked out before pressing_ is cleared; onClick then runs with the press already over.
        const bool click = pressing_ && hovered_ && isInteractable();
        pressing_ = false;
        if (click) onClick();
    } else if (!Input::pointerHeld()) {
        // Covers a release whose pointerUp frame this control never saw.
        pressing_ = false;
    }
    showState();
}

void Selectable::OnDisable()
{
    hovered_ = false;
    pressing_ = false;
    showState();
}

Image* Selectable::graphic() const { return targetGraphic ? targetGraphic.get() : gameObject().getComponent<Image>(); }

void Selectable::showState()
{
    Image* image = graphic();
    if (image == nullptr) return;
    // Disabled wins over pressed, and pressed over hovered. The empty sprite of the normal look
    // brings back the image's own.
    if (!isInteractable()) image->setStateLook(disabledColor, disabledSprite);
    else if (pressing_) image->setStateLook(pressedColor, pressedSprite);
    else if (hovered_) image->setStateLook(hoverColor, hoverSprite);
    else image->setStateLook(normalColor, "");
}

} // namespace engine
