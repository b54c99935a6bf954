/*
 * Keeps a name-keyed table of accessors through which static fields are read, checked, written and
 * reset as JSON or text. StaticFieldRegistration objects fill it through add(), and set() and
 * check() look an entry up and prefix its error with the field's name. dump() also asks each
 * registered instance getter for a live component and merges in that component's own fields.
 */
#include "engine/core/StaticFields.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"


namespace engine {

namespace {
struct Registry {
    std::map<std::string, StaticFields::Entry> fields;
    std::map<std::string, std::function<Component*()>> instances;
};

Registry& registry()
{
    // Built on first use, so registrations made by static constructors in other source files find
    // it ready whatever their order.
    static Registry r;
    return r;
}
} // namespace

void StaticFields::add(const std::string& name, Entry entry)
{
    // Must precede the move below, which empties entry. With this fallback, check() can call the
    // function without testing it.
    if (!entry.check) entry.check = entry.write;
    // Registering a name again replaces the earlier entry.
    registry().fields[name] = std::move(entry);
}

void StaticFields::addInstance(const std::string& className, std::function<Component*()> instance)
{
    registry().instances[className] = std::move(instance);
}

nlohmann::json StaticFields::dump()
{
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, entry] : registry().fields) {
        out[name] = entry.read();
    }
    for (const auto& [className, instance] : registry().instances) {
        Component* c = instance();
        // The getter is asked anew at each dump; a class with no live object simply adds nothing.
        if (c == nullptr) {
            continue;
        }
        nlohmann::json fields = c->dumpFields();
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            std::string key = className + "." + it.key();
            // On a name clash the registered static wins over the instance's field.
            if (!out.contains(key)) {
                out[key] = it.value();
            }
        }
    }
    return out;
}

std::string StaticFields::set(const std::string& name, const std::string& text)
{
    auto it = registry().fields.find(name);
    if (it == registry().fields.end()) {
        return "unknown static field " + name;
    }
    std::string error = it->second.write(text);
    // An empty string means success. Setting a bool field to "yes" yields its name followed by
    // "needs true or false, not 'yes'".
    return error.empty() ? error : name + " " + error;
}

std::string StaticFields::check(const std::string& name, const std::string& text)
{
    auto it = registry().fields.find(name);
    if (it == registry().fields.end()) return "unknown static field " + name;
    std::string error = it->second.check(text);
    return error.empty() ? error : name + " " + error;
}

bool StaticFields::has(const std::string& name) { return registry().fields.count(name) > 0; }

void StaticFields::resetAll()
{
    // Covers registered fields only; what live instances hold is left alone.
    for (auto& [name, entry] : registry().fields) {
        entry.reset();
    }
}

std::string StaticFields::parseError(const std::string& text, const char* type)
{
    return "needs " + std::string(type) + ", not '" + text + "'";
}

StaticFieldRegistration::StaticFieldRegistration(std::initializer_list<Item> items)
{
    for (const Item& item : items) {
        StaticFields::add(item.name, item.entry);
    }
}

namespace detail {

// Matches exactly, so "True" or " 1" is refused and out keeps its value.
bool parseValue(const std::string& text, bool& out)
{
    if (text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

nlohmann::json refName(const Component* component)
{
    // A null reference is dumped as JSON null, distinct from an object with an empty name.
    if (component == nullptr) return nullptr;
    return component->gameObject().name();
}

nlohmann::json refName(const GameObject* object)
{
    if (object == nullptr) return nullptr;
    return object->name();
}

} // namespace detail
} // namespace engine
