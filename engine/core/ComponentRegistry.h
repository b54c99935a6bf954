#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace engine {

class Component;

// Component types by the names data files use, and the actions buttons may call on them.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Action = std::function<void(Component&)>;

    static void add(const std::string& name, std::type_index type, Factory factory);
    static void addAction(std::type_index type, const std::string& action, Action call);

    // Empty when the name is unknown.
    static std::unique_ptr<Component> create(const std::string& name);
    static bool known(const std::string& name);
    static std::string nameOf(std::type_index type);
    static std::string nameOf(const Component& component);

    static bool hasAction(const Component& component, const std::string& action);
    // Runs the named action; false when the component has none by that name.
    static bool invoke(Component& component, const std::string& action);
};

// Registers a component type at start-up:
//   const engine::ComponentRegistration<Hook> registration("Hook");
//   const engine::ComponentRegistration<GamePlayControl> r("GamePlayControl", {{"btPauseClick", &GamePlayControl::btPauseClick}});
template <class T>
struct ComponentRegistration {
    using Method = void (T::*)();
    explicit ComponentRegistration(const char* name, std::initializer_list<std::pair<const char*, Method>> actions = {})
    {
        ComponentRegistry::add(name, typeid(T), [] { return std::make_unique<T>(); });
        for (const auto& [action, method] : actions) {
            Method m = method;
            ComponentRegistry::addAction(typeid(T), action, [m](Component& c) { (static_cast<T&>(c).*m)(); });
        }
    }
};

} // namespace engine
