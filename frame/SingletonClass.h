#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticFields.h"
#include "engine/core/World.h"

#include <string>
#include <vector>

// Base of the components that exist once (T is the component itself). Instance finds the
// one in the world and never makes one, so callers test it for empty where the component
// may be absent from the scene.
template <class T>
class SingletonClass : public engine::Component {
public:
    // The stored instance, else the first active T in the world (then stored); empty if none.
    static T* Instance();
    // Every active T, found on the first call that finds any, then kept.
    static const std::vector<engine::Ref<T>>& ListInstance();

    // Creation handler: the first one becomes the instance and a later one (brought in again
    // by reloading its scene) destroys its own object. Subclasses with an Awake of their own
    // call this first where they want duplicates removed.
    void Awake() override;
    // Destruction handler: the instance is forgotten when it goes.
    void OnDestroy() override;

    static void resetInstance();
    // `_instance` for the runner's dump; StaticFields::resetAll empties it and the list.
    // Each subclass registers it under "<Class>._instance".
    static engine::StaticFields::Entry instanceEntry();

private:
    // Refs read empty once the component is destroyed, also across worlds in tests.
    static inline engine::Ref<T> _instance;
    static inline std::vector<engine::Ref<T>> listInstance;
};

template <class T>
T* SingletonClass<T>::Instance()
{
    if (!_instance && engine::World::exists()) _instance = engine::World::current().findObjectOfType<T>();
    return _instance.get();
}

template <class T>
const std::vector<engine::Ref<T>>& SingletonClass<T>::ListInstance()
{
    if (listInstance.empty() && engine::World::exists()) {
        for (T* t : engine::World::current().findObjectsOfType<T>()) listInstance.emplace_back(t);
    }
    return listInstance;
}

template <class T>
void SingletonClass<T>::Awake()
{
    if (!_instance) {
        Instance();
    } else if (_instance != static_cast<T*>(this)) {
        gameObject().world().destroy(&gameObject());
    }
}

template <class T>
void SingletonClass<T>::OnDestroy()
{
    if (_instance == static_cast<T*>(this)) _instance = nullptr;
}

template <class T>
void SingletonClass<T>::resetInstance()
{
    _instance = nullptr;
    listInstance.clear();
}

template <class T>
engine::StaticFields::Entry SingletonClass<T>::instanceEntry()
{
    engine::StaticFields::Entry entry;
    entry.read = [] { return engine::detail::refName(_instance.get()); };
    entry.write = [](const std::string&) { return std::string("is an object reference and cannot be set"); };
    entry.reset = [] { resetInstance(); };
    return entry;
}
