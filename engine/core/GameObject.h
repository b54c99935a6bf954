#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class World;

// A named, tagged object in the world with a transform and components.
class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(const std::string& tag) const { return tag_ == tag; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    template <class T, class... Args>
    T* addComponent(Args&&... args);
    Component* addComponent(std::unique_ptr<Component> component);

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // Searches this object and then its descendants, active ones only unless told otherwise.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool persistent() const { return persistent_; }
    // Set from the moment Destroy is called; the object goes at the end of the frame.
    bool destroyed() const { return destroyed_; }
    // The description this object was built from, if any (copies are made from it).
    const std::shared_ptr<const nlohmann::json>& source() const { return source_; }
    const std::string& sourceFile() const { return sourceFile_; }

private:
    friend class World;
    friend class ObjectLoader;

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool persistent_ = false;
    bool destroyed_ = false;
    // False while a loader is still building it: its components wait for World::awaken.
    bool live_ = true;
    // activeInHierarchy as of the world's activity version it was worked out at.
    mutable bool activeInHierarchy_ = true;
    mutable long activeVersion_ = -1;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const nlohmann::json> source_;
    std::string sourceFile_;
};

} // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args)
{
    return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::getComponent() const
{
    for (const auto& c : components_) {
        if (c->destroyed()) continue;
        if (auto* t = c->template as<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const
{
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (c->destroyed()) continue;
        if (auto* t = c->template as<T>()) found.push_back(t);
    }
    return found;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
        if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

} // namespace engine
