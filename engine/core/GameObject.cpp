/*
 * Holds an object's name, active flag and components, and tells the world when they change so that
 * it can keep up. Whether the object is active in the hierarchy is worked out on demand and
 * cached.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ComponentKind.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const
{
    // The cached answer holds while the world's activity version stands still. A change to an
    // active flag or a parent must move that version, or this returns a stale result.
    if (activeVersion_ == world_.activityVersion()) return activeInHierarchy_;
    bool active = true;
    for (const Transform* t = &transform_; t != nullptr && active; t = t->parent()) active = t->gameObject().active_;
    activeInHierarchy_ = active;
    activeVersion_ = world_.activityVersion();
    return active;
}

void GameObject::setActive(bool active) { world_.setActive(*this, active); }

void GameObject::setName(std::string name)
{
    name_ = std::move(name);
    world_.namesChanged();
}

Component* GameObject::addComponent(std::unique_ptr<Component> component)
{
    // Owner and kind are set before any handler runs, since handlers may reach the object or look
    // components up by type.
    component->owner_ = this;
    component->kind_ = ComponentKind::of(typeid(*component));
    world_.contentChanged();
    Component* added = component.get();
    components_.push_back(std::move(component));
    // A component added to a live object is created at once, like the rest of it.
    if (live_ && activeInHierarchy()) {
        added->awoken_ = true;
        added->runHandler("Awake", [added] { added->Awake(); });
        // enabled_ is read after Awake, because an Awake that throws or disables its component
        // clears it, and OnEnable must then be skipped.
        if (added->enabled_) added->runHandler("OnEnable", [added] { added->OnEnable(); });
    }
    return added;
}

} // namespace engine
