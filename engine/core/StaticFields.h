#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Every static field of the game's classes, by "Class.field". The runner reads them
// for `dump` and writes them for `set`; tests put them all back to their initial values.
class StaticFields {
public:
    struct Entry {
        std::function<nlohmann::json()> read;
        // Parses text into the field; returns an error message, empty on success.
        std::function<std::string(const std::string&)> write;
        std::function<void()> reset;
    };

    // A field and its initial value, taken when the entry is made. Const fields are read-only.
    template <class T>
    static Entry field(T* address);

    static void add(const std::string& name, Entry entry);
    // A live object reachable through a static `Instance` field: its declared fields are dumped.
    static void addInstance(const std::string& className, std::function<Component*()> instance);

    static nlohmann::json dump();
    static std::string set(const std::string& name, const std::string& text);
    static bool has(const std::string& name);
    static void resetAll();

    static std::string parseError(const std::string& text, const char* type);
};

// Registers a class's statics at start-up:  static StaticFieldRegistration reg{{"Player.Score", &Player::Score}};
struct StaticFieldRegistration {
    struct Item {
        template <class T>
        Item(const char* n, T* address) : name(n), entry(StaticFields::field(address)) {}
        std::string name;
        StaticFields::Entry entry;
    };
    StaticFieldRegistration(std::initializer_list<Item> items);
};

namespace detail {
bool parseValue(const std::string& text, bool& out);
bool parseValue(const std::string& text, long long& out);
bool parseValue(const std::string& text, double& out);
nlohmann::json refName(const Component* component);
nlohmann::json refName(const GameObject* object);
} // namespace detail

template <class T>
StaticFields::Entry StaticFields::field(T* address)
{
    using V = std::remove_const_t<T>;
    Entry e;
    if constexpr (std::is_pointer_v<V>) {
        e.read = [address] { return detail::refName(*address); };
        e.write = [](const std::string&) { return std::string("is an object reference and cannot be set"); };
        e.reset = [address] {
            if constexpr (!std::is_const_v<T>) {
                *address = nullptr;
            }
        };
        return e;
    } else {
        e.read = [address] {
            if constexpr (std::is_enum_v<V>) {
                return nlohmann::json(static_cast<long long>(*address));
            } else {
                return nlohmann::json(*address);
            }
        };
        if constexpr (std::is_const_v<T>) {
            e.write = [](const std::string&) { return std::string("is a constant"); };
            e.reset = [] {};
        } else {
            V initial = *address;
            e.reset = [address, initial] { *address = initial; };
            e.write = [address](const std::string& text) -> std::string {
                if constexpr (std::is_same_v<V, bool>) {
                    bool v;
                    if (!detail::parseValue(text, v)) return parseError(text, "true or false");
                    *address = v;
                } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
                    long long v;
                    if (!detail::parseValue(text, v)) return parseError(text, "a whole number");
                    *address = static_cast<V>(v);
                } else if constexpr (std::is_floating_point_v<V>) {
                    double v;
                    if (!detail::parseValue(text, v)) return parseError(text, "a number");
                    *address = static_cast<V>(v);
                } else if constexpr (std::is_same_v<V, std::string>) {
                    *address = text;
                } else {
                    return std::string("cannot be set from text");
                }
                return {};
            };
        }
        return e;
    }
}

} // namespace engine
