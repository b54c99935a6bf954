/*
 * Turns GUI styles to and from JSON and picks a button's background for its state. Loading and
 * dumping both go through declareFields, which ties each key to a member of one style object, so a
 * field listed there is read and written with no further code.
 */
#include "engine/ui/GUIStyle.h"

namespace engine {

void GUIStyle::declareFields(Fields& fields)
{
    fields("name", name)("normal", normal)("hover", hover)("active", active)("fontSize", fontSize)("bold", bold)(
        "textColor", textColor)("outlineColor", outlineColor)("outlineWidth", outlineWidth)("alignment", alignment);
}

const std::string& GUIStyle::background(bool hovered, bool pressed) const
{
    // With only a hover picture set, a pressed button shows normal, not hover.
    if (pressed && !active.empty()) return active;
    if (hovered && !pressed && !hover.empty()) return hover;
    return normal;
}

std::string FieldCodec<GUIStyle>::load(const nlohmann::json& j, GUIStyle& v, const LoadContext& c)
{
    if (!j.is_object()) return expected("a style object", j);
    // Loaded into a copy, so a style with a bad key is left as it was.
    GUIStyle style = v;
    Fields fields;
    style.declareFields(fields);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const Fields::Entry* entry = fields.find(it.key());
        if (entry == nullptr) return "style has no key '" + it.key() + "'";
        std::string error = entry->load(it.value(), c);
        if (!error.empty()) return "style key '" + it.key() + "': " + error;
    }
    v = std::move(style);
    return {};
}

nlohmann::json FieldCodec<GUIStyle>::dump(const GUIStyle& v)
{
    // declareFields isn't const, so the entries are bound to a copy rather than to v.
    GUIStyle copy = v;
    Fields fields;
    copy.declareFields(fields);
    nlohmann::json out = nlohmann::json::object();
    for (const Fields::Entry& e : fields.entries()) out[e.name] = e.dump();
    return out;
}

} // namespace engine
