#pragma once

#include "engine/core/Fields.h"
#include "engine/render/DrawQueue.h"

namespace engine {

// Alignments are written by name in data: "UpperLeft", "MiddleCenter", "LowerRight" and so on.
template <>
struct FieldCodec<TextAlign> {
    static std::string load(const nlohmann::json& j, TextAlign& v, const LoadContext& c);
    static nlohmann::json dump(const TextAlign& v);
};

} // namespace engine
