/*
 * Links data-file names to C++ types, and types to their factories and actions. Creation goes from
 * name to type to entry, while naming and actions start from the type of an existing component.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Component.h"

#include <map>
#include <unordered_map>

namespace engine {

namespace {
struct TypeEntry {
    std::string name;
    ComponentRegistry::Factory factory;
    std::map<std::string, ComponentRegistry::Action> actions;
};

struct Registry {
    std::map<std::string, std::type_index> byName;
    std::unordered_map<std::type_index, TypeEntry> byType;
};

// A function-local static is built on first use, so registrations made during static
// initialisation find it ready whatever order they run in.
Registry& registry()
{
    static Registry r;
    return r;
}
} // namespace

void ComponentRegistry::add(const std::string& name, std::type_index type, Factory factory)
{
    Registry& r = registry();
    // Registering a name again points it to the new type. A type registered under two names can be
    // created by either, but nameOf returns the later one.
    r.byName.insert_or_assign(name, type);
    TypeEntry& entry = r.byType[type];
    entry.name = name;
    entry.factory = std::move(factory);
}

void ComponentRegistry::addAction(std::type_index type, const std::string& action, Action call)
{
    // Creates the type's entry if it is absent; add later fills in the name and factory and keeps
    // the actions.
    registry().byType[type].actions[action] = std::move(call);
}

std::unique_ptr<Component> ComponentRegistry::create(const std::string& name)
{
    Registry& r = registry();
    auto it = r.byName.find(name);
    if (it == r.byName.end()) return nullptr;
    // The lookup by type succeeds because add puts each type in both maps.
    return r.byType.at(it->second).factory();
}

bool ComponentRegistry::known(const std::string& name) { return registry().byName.count(name) > 0; }

std::string ComponentRegistry::nameOf(std::type_index type)
{
    auto& byType = registry().byType;
    auto it = byType.find(type);
    return it == byType.end() ? std::string(type.name()) : it->second.name;
}

std::string ComponentRegistry::nameOf(const Component& component) { return nameOf(typeid(component)); }

bool ComponentRegistry::hasAction(const Component& component, const std::string& action)
{
    auto& byType = registry().byType;
    // typeid gives the object's actual class, so actions registered only for a base class are not
    // found on a derived one.
    auto it = byType.find(typeid(component));
    return it != byType.end() && it->second.actions.count(action) > 0;
}

bool ComponentRegistry::invoke(Component& component, const std::string& action)
{
    auto& byType = registry().byType;
    auto it = byType.find(typeid(component));
    if (it == byType.end()) return false;
    auto a = it->second.actions.find(action);
    if (a == it->second.actions.end()) return false;
    a->second(component);
    return true;
}

} // namespace engine
