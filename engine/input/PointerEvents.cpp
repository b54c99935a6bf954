#include "engine/input/PointerEvents.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {

namespace {
bool reachable(const GameObject* object) { return object != nullptr && !object->destroyed() && object->activeInHierarchy(); }

} // namespace

void PointerEvents::tell(GameObject* object, void (Component::*message)(), const char* name)
{
    // A handler may destroy or deactivate the object: the rest of its components are then not told.
    for (std::size_t i = 0; reachable(object) && i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        if (c->isActiveAndEnabled()) c->runHandler(name, [c, message] { (c->*message)(); });
    }
}

void PointerEvents::update()
{
    // Objects moving under a pointer at rest only change its hover look, not worth a query a frame.
    if (!Input::pointerActive()) return;
    Collider2D* top = physics_.overlapPoint(Input::pointerWorld());
    GameObject* over = top != nullptr ? &top->gameObject() : nullptr;

    if (hovered_.get() != over) {
        // An object that has gone, or left the world's active part, just stops being hovered.
        GameObject* left = hovered_.get();
        hovered_ = over;
        if (reachable(left)) tell(left, &Component::OnMouseExit, "OnMouseExit");
        if (reachable(over)) tell(over, &Component::OnMouseEnter, "OnMouseEnter");
    }
    if (Input::pointerDown() && reachable(over)) {
        pressed_ = over;
        tell(over, &Component::OnMouseDown, "OnMouseDown");
    }
    if (Input::pointerUp()) {
        GameObject* pressed = pressed_.get();
        pressed_ = nullptr;
        if (pressed != nullptr && pressed == over && reachable(over)) tell(over, &Component::OnMouseUpAsButton, "OnMouseUpAsButton");
    }
}

} // namespace engine
