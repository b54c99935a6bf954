#pragma once

#include "engine/core/CheckedNumber.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <limits>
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
        // What write would say, without writing. An entry that can't be set at all may leave it
        // empty: its write, which only refuses, stands in.
        std::function<std::string(const std::string&)> check;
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
    // The error `set` would give, without setting anything.
    static std::string check(const std::string& name, const std::string& text);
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
nlohmann::json refName(const Component* component);
nlohmann::json refName(const GameObject* object);
} // namespace detail

namespace detail {
// Text as a field of type V holds it: whole numbers that fit, finite numbers, true or false.
template <class V>
std::string parseField(const std::string& text, V& out)
{
    if constexpr (std::is_same_v<V, bool>) {
        if (!parseValue(text, out)) return StaticFields::parseError(text, "true or false");
    } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
        using I = typename std::conditional_t<std::is_enum_v<V>, std::underlying_type<V>, std::type_identity<V>>::type;
        long long v = 0;
        std::string error = CheckedNumber::wholeFromText(text, kWholeMin<I>, kWholeMax<I>, v);
        if (!error.empty()) return "needs a whole number: " + error;
        out = static_cast<V>(v);
    } else if constexpr (std::is_floating_point_v<V>) {
        double v = 0.0;
        std::string error = CheckedNumber::fromText(
            text, {static_cast<double>(std::numeric_limits<V>::lowest()), static_cast<double>(std::numeric_limits<V>::max())}, v);
        if (!error.empty()) return "needs a number: " + error;
        out = static_cast<V>(v);
    } else if constexpr (std::is_same_v<V, std::string>) {
        out = text;
    } else {
        return "cannot be set from text";
    }
    return {};
}
} // namespace detail

template <class T>
StaticFields::Entry StaticFields::field(T* address)
{
    using V = std::remove_const_t<T>;
    Entry e;
    if constexpr (std::is_pointer_v<V>) {
        e.read = [address] { return detail::refName(*address); };
        e.check = [](const std::string&) { return std::string("is an object reference and cannot be set"); };
        e.write = e.check;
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
            e.check = [](const std::string&) { return std::string("is a constant"); };
            e.write = e.check;
            e.reset = [] {};
        } else {
            V initial = *address;
            e.reset = [address, initial] { *address = initial; };
            e.check = [](const std::string& text) {
                V v{};
                return detail::parseField(text, v);
            };
            e.write = [address](const std::string& text) {
                V v{};
                std::string error = detail::parseField(text, v);
                if (error.empty()) *address = std::move(v);
                return error;
            };
        }
        return e;
    }
}

} // namespace engine
