/*
 * Connects a component's members to named data. Declaring a member stores two closures, one to
 * load it and one to dump it, and each goes to the FieldCodec chosen at compile time for the
 * member's type. Codecs nest: a vector uses the codec of its items, passing the LoadContext down
 * so that references inside it can be resolved. Loading reports problems as text, with an empty
 * string for success.
 */
#pragma once

#include "engine/core/CheckedNumber.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <typeinfo>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Component;

// What a field being loaded can see: the file it comes from and the objects it may name.
struct LoadContext {
    std::string file;
    std::function<GameObject*(const std::string& path)> findObject;
};

// How one C++ type is read from and written to data. Layers add specialisations for their own types.
template <class T, class Enable = void>
struct FieldCodec;

// The list of a component's fields, by the names used in data files and dumps.
class Fields {
public:
    // The closures hide the member's type, so fields of different types fit in one list.
    struct Entry {
        std::string name;
        // Returns an error message, empty on success.
        std::function<std::string(const nlohmann::json&, const LoadContext&)> load;
        std::function<nlohmann::json()> dump;
    };

    // T is deduced from the member, so a type without a codec fails to compile. Returning *this
    // lets declarations be chained.
    template <class T>
    Fields& operator()(const char* name, T& value)
    {
        // The closures hold a reference to the member, not a copy: entries must not be used after
        // the component is gone.
        entries_.push_back({name,
                            [&value](const nlohmann::json& j, const LoadContext& c) { return FieldCodec<T>::load(j, value, c); },
                            [&value] { return FieldCodec<T>::dump(value); }});
        return *this;
    }

    const std::vector<Entry>& entries() const { return entries_; }
    // Null when no field has the name. The pointer goes into entries_, so declaring another field
    // may invalidate it.
    const Entry* find(const std::string& name) const;

private:
    std::vector<Entry> entries_;
};

std::string expected(const char* what, const nlohmann::json& got);

// Numbers must fit their field: finite, within the type's range.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static std::string load(const nlohmann::json& j, T& v, const LoadContext&)
    {
        if constexpr (std::is_integral_v<T>) {
            long long read = 0;
            // For an 8-bit unsigned field the limits are 0 and 255, so 300 is refused and v keeps
            // its value. For unsigned 64-bit types the upper limit is that of long long.
            std::string error = CheckedNumber::wholeFromJson(j, kWholeMin<T>, kWholeMax<T>, read);
            if (error.empty()) v = static_cast<T>(read);
            return error;
        } else {
            double read = 0.0;
            // Uses lowest() because min() of a floating type is its smallest positive normal
            // value. For a float field 1e39 is refused here, before the cast below could overflow.
            std::string error = CheckedNumber::fromJson(
                j, {static_cast<double>(std::numeric_limits<T>::lowest()), static_cast<double>(std::numeric_limits<T>::max())}, read);
            if (error.empty()) v = static_cast<T>(read);
            return error;
        }
    }
    static nlohmann::json dump(const T& v) { return v; }
};

// Enums are stored as numbers. A number is accepted if it fits the underlying type, even when no
// enumerator has that value, so code that switches on such a field must cope with others.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static std::string load(const nlohmann::json& j, T& v, const LoadContext&)
    {
        using U = std::underlying_type_t<T>;
        long long read = 0;
        std::string error = CheckedNumber::wholeFromJson(j, std::numeric_limits<U>::min(), std::numeric_limits<U>::max(), read);
        if (error.empty()) v = static_cast<T>(read);
        return error;
    }
    // Written as a number, the form load reads.
    static nlohmann::json dump(const T& v) { return static_cast<long long>(v); }
};

template <>
struct FieldCodec<bool> {
    static std::string load(const nlohmann::json& j, bool& v, const LoadContext&);
    static nlohmann::json dump(const bool& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static std::string load(const nlohmann::json& j, std::string& v, const LoadContext&);
    static nlohmann::json dump(const std::string& v) { return v; }
};

template <>
struct FieldCodec<glm::vec2> {
    static std::string load(const nlohmann::json& j, glm::vec2& v, const LoadContext&);
    // A braced list of plain numbers becomes a JSON array; nlohmann makes an object only when each
    // item is a pair starting with a string.
    static nlohmann::json dump(const glm::vec2& v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<glm::vec3> {
    static std::string load(const nlohmann::json& j, glm::vec3& v, const LoadContext&);
    // All three numbers are written, though load also takes two.
    static nlohmann::json dump(const glm::vec3& v) { return {v.x, v.y, v.z}; }
};

// Colours are [r, g, b] or [r, g, b, a], each 0 to 1.
template <>
struct FieldCodec<glm::vec4> {
    // Only the float range is checked, so a component above 1 loads unchanged.
    static std::string load(const nlohmann::json& j, glm::vec4& v, const LoadContext&);
    static nlohmann::json dump(const glm::vec4& v) { return {v.r, v.g, v.b, v.a}; }
};

namespace detail {
std::string loadObjectRef(const nlohmann::json& j, GameObject*& out, const LoadContext& c);
nlohmann::json objectName(const GameObject* object);
std::string missingComponent(const std::string& path, const std::type_info& type);
} // namespace detail

// An object or component named by its path in the same file ("Canvas/PopupWin"; "." is a prefab's root).
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string load(const nlohmann::json& j, Ref<T>& v, const LoadContext& c)
    {
        GameObject* object = nullptr;
        std::string error = detail::loadObjectRef(j, object, c);
        // Covers two cases: a failed lookup, which returns its message, and JSON null, which
        // returns success. Both clear the reference, unlike the value codecs, which keep the old
        // value on error.
        if (!error.empty() || object == nullptr) {
            v = nullptr;
            return error;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            v = object;
        } else {
            T* component = object->template getComponent<T>();
            // The path can be read as a string here because loadObjectRef has already found an
            // object by it. v is not changed in this case.
            if (component == nullptr) return detail::missingComponent(j.get<std::string>(), typeid(T));
            v = component;
        }
        return {};
    }
    static nlohmann::json dump(const Ref<T>& v)
    {
        if constexpr (std::is_same_v<T, GameObject>) {
            return detail::objectName(v.get());
        } else {
            // A component is shown by the name of its object, not by its own type or the full path
            // that load expects: one on "Canvas/PopupWin" dumps as "PopupWin".
            return v ? detail::objectName(&v->gameObject()) : nlohmann::json(nullptr);
        }
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string load(const nlohmann::json& j, std::vector<T>& v, const LoadContext& c)
    {
        if (!j.is_array()) return expected("an array", j);
        // Items are built in a separate list, so T must be default-constructible and starts from
        // its default, not from the old item at that index.
        std::vector<T> items(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string error = FieldCodec<T>::load(j[i], items[i], c);
            // Indexes add up through nested lists, giving messages such as "item 2: item 0:
            // expected a string, found 5".
            if (!error.empty()) return "item " + std::to_string(i) + ": " + error;
        }
        // Replaces the whole list once every item has loaded: an empty array clears it, and an
        // error before this point leaves the old list intact.
        v = std::move(items);
        return {};
    }
    static nlohmann::json dump(const std::vector<T>& v)
    {
        // Starts as an array so that an empty vector dumps as [] and not as null.
        nlohmann::json out = nlohmann::json::array();
        for (const T& item : v) out.push_back(FieldCodec<T>::dump(item));
        return out;
    }
};

} // namespace engine
