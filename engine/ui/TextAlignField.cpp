/*
 * Reads and writes a text alignment as its name, both ways through one table, so a new alignment
 * needs just one more entry and a larger array size.
 */
#include "engine/ui/TextAlignField.h"

#include <array>
#include <utility>

namespace engine {

namespace {
const std::array<std::pair<TextAlign, const char*>, 9> names{{
    {TextAlign::UpperLeft, "UpperLeft"},
    {TextAlign::UpperCenter, "UpperCenter"},
    {TextAlign::UpperRight, "UpperRight"},
    {TextAlign::MiddleLeft, "MiddleLeft"},
    {TextAlign::MiddleCenter, "MiddleCenter"},
    {TextAlign::MiddleRight, "MiddleRight"},
    {TextAlign::LowerLeft, "LowerLeft"},
    {TextAlign::LowerCenter, "LowerCenter"},
    {TextAlign::LowerRight, "LowerRight"},
}};
} // namespace

std::string FieldCodec<TextAlign>::load(const nlohmann::json& j, TextAlign& v, const LoadContext&)
{
    if (j.is_string()) {
        for (const auto& [align, name] : names) {
            // The match is exact, including case: "upperleft" is refused and v stays as it was.
            if (j.get<std::string>() == name) {
                v = align;
                return {};
            }
        }
    }
    return expected("an alignment such as \"MiddleCenter\" or \"UpperLeft\"", j);
}

nlohmann::json FieldCodec<TextAlign>::dump(const TextAlign& v)
{
    for (const auto& [align, name] : names) {
        if (align == v) return name;
    }
    // Reached when v holds a value that is not in the table.
    return nullptr;
}

} // namespace engine
