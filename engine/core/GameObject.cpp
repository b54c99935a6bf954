#include "engine/core/GameObject.h"

#include "engine/core/World.h"

#include <nlohmann/json.hpp>

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const
{
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
        if (!t->gameObject().active_) return false;
    }
    return true;
}

void GameObject::setActive(bool active) { world_.setActive(*this, active); }

Component* GameObject::addComponent(std::unique_ptr<Component> component)
{
    component->owner_ = this;
    Component* added = component.get();
    components_.push_back(std::move(component));
    // A component added to a live object is created at once, like the rest of it.
    if (live_ && activeInHierarchy()) {
        added->awoken_ = true;
        added->Awake();
        if (added->enabled_) added->OnEnable();
    }
    return added;
}

} // namespace engine
