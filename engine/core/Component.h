#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <exception>
#include <type_traits>
#include <vector>

namespace engine {

class Collider2D;
class Fields;
class GameObject;
class Transform;
struct Collision2D;

// Behaviour attached to a GameObject. The world calls the handlers below at the
// moments their names say; the game's classes override the ones they need.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // Created: when the object is made (or first activated, if it starts inactive).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // First active: just before the first Update.
    virtual void Start() {}
    // The base forms of Update and OnGUI note that the class has none, so the frame stops calling them.
    virtual void Update() { noUpdate_ = true; }
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnDestroy() {}
    // Immediate-mode drawing, after the frame's updates.
    virtual void OnGUI() { noGui_ = true; }
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Pointer over a sprite object with a collider.
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}
    virtual void OnMouseDown() {}
    virtual void OnMouseUpAsButton() {}

    // The fields data files may set and the runner dumps.
    virtual void declareFields(Fields& /*fields*/) {}
    nlohmann::json dumpFields();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }
    // This component as a T (its own class or one it derives from), or null.
    template <class T>
    T* as();
    template <class T>
    const T* as() const;

    // Timed routines owned by this component; they stop when it is destroyed or its object deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Runs one of this component's handlers. An error thrown by it is logged once (object,
    // component, message) and disables the component, so that one faulty behaviour can't end the game.
    template <class F>
    void runHandler(const char* handler, F&& call);

private:
    void failed(const char* handler, const char* message);

    friend class GameObject;
    friend class World;
    friend class ObjectLoader;

    template <class T>
    bool isA() const;

    GameObject* owner_ = nullptr;
    // Set when an object takes the component in (ComponentKind); -1 until then.
    int kind_ = -1;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool destroyHandled_ = false;
    bool failed_ = false;
    bool noUpdate_ = false;
    bool noGui_ = false;
};

template <class T>
bool Component::isA() const
{
    if (kind_ < 0) return dynamic_cast<const T*>(this) != nullptr;
    // Per kind: 0 not asked yet, 1 a T, 2 not. Per thread, so that no lock is needed.
    thread_local std::vector<unsigned char> answers;
    const auto kind = static_cast<std::size_t>(kind_);
    if (kind >= answers.size()) answers.resize(kind + 1, 0);
    unsigned char& answer = answers[kind];
    if (answer == 0) answer = dynamic_cast<const T*>(this) != nullptr ? 1 : 2;
    return answer == 1;
}

template <class T>
T* Component::as()
{
    if constexpr (std::is_base_of_v<Component, T>) return isA<T>() ? static_cast<T*>(this) : nullptr;
    else return dynamic_cast<T*>(this);
}

template <class T>
const T* Component::as() const
{
    if constexpr (std::is_base_of_v<Component, T>) return isA<T>() ? static_cast<const T*>(this) : nullptr;
    else return dynamic_cast<const T*>(this);
}

template <class F>
void Component::runHandler(const char* handler, F&& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        failed(handler, e.what());
    } catch (...) {
        failed(handler, "unknown error");
    }
}

} // namespace engine
