/*
 * Implements the field loaders that need no template, and the messages they share. The loaders for
 * values check the JSON first and change the field only on success; the vector ones work through a
 * common float reader.
 */
#include "engine/core/Fields.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

const Fields::Entry* Fields::find(const std::string& name) const
{
    // When two fields share a name, the first declared is found.
    for (const Entry& e : entries_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

std::string expected(const char* what, const nlohmann::json& got)
{
    return std::string("expected ") + what + ", found " + CheckedNumber::show(got);
}

std::string FieldCodec<bool>::load(const nlohmann::json& j, bool& v, const LoadContext&)
{
    if (!j.is_boolean()) return expected("true or false", j);
    v = j.get<bool>();
    return {};
}

std::string FieldCodec<std::string>::load(const nlohmann::json& j, std::string& v, const LoadContext&)
{
    if (!j.is_string()) return expected("a string", j);
    v = j.get<std::string>();
    return {};
}

namespace {
// `out` needs room for `max` floats. Elements past the end of a shorter array are left alone,
// which is how callers supply defaults.
std::string loadFloats(const nlohmann::json& j, float* out, std::size_t min, std::size_t max, const char* what)
{
    if (!j.is_array() || j.size() < min || j.size() > max) return expected(what, j);
    // Types are checked before any value is read, so [1, "a"] is reported as the wrong shape,
    // while a number too large is reported by its item index.
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return expected(what, j);
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        double v = 0.0;
        std::string error = CheckedNumber::fromJson(j[i], kFloatRange, v);
        if (!error.empty()) return "item " + std::to_string(i) + ": " + error;
        out[i] = static_cast<float>(v);
    }
    return {};
}
} // namespace

std::string FieldCodec<glm::vec2>::load(const nlohmann::json& j, glm::vec2& v, const LoadContext&)
{
    // Read into a local first, so that an error in the second item doesn't leave v half changed.
    glm::vec2 r(0.0f);
    std::string error = loadFloats(j, &r.x, 2, 2, "[x, y]");
    if (error.empty()) v = r;
    return error;
}

std::string FieldCodec<glm::vec3>::load(const nlohmann::json& j, glm::vec3& v, const LoadContext&)
{
    // With only [x, y] given, z becomes 0 and does not keep the field's earlier value.
    glm::vec3 r(0.0f);
    std::string error = loadFloats(j, &r.x, 2, 3, "[x, y] or [x, y, z]");
    if (error.empty()) v = r;
    return error;
}

std::string FieldCodec<glm::vec4>::load(const nlohmann::json& j, glm::vec4& v, const LoadContext&)
{
    // Starting from ones makes a colour without alpha opaque: [1, 0, 0] loads as (1, 0, 0, 1).
    glm::vec4 r(1.0f);
    std::string error = loadFloats(j, &r.x, 3, 4, "a colour [r, g, b] or [r, g, b, a]");
    if (error.empty()) v = r;
    return error;
}

namespace detail {

std::string loadObjectRef(const nlohmann::json& j, GameObject*& out, const LoadContext& c)
{
    out = nullptr;
    // JSON null is a valid way to name no object, so a null `out` alone is not an error; the
    // message tells the two apart.
    if (j.is_null()) return {};
    if (!j.is_string()) return expected("an object path", j);
    const std::string path = j.get<std::string>();
    // Calling an empty std::function would throw, so without a finder every path is reported as
    // having no object.
    out = c.findObject ? c.findObject(path) : nullptr;
    if (out == nullptr) return "no object at path '" + path + "'";
    return {};
}

nlohmann::json objectName(const GameObject* object)
{
    if (object == nullptr) return nullptr;
    return object->name();
}

std::string missingComponent(const std::string& path, const std::type_info& type)
{
    return "the object at '" + path + "' has no component " + ComponentRegistry::nameOf(type);
}

} // namespace detail
} // namespace engine
