/*
 * Declares the sorting fields that derived renderers add to their own.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Fields.h"

namespace engine {

void Renderer::declareFields(Fields& fields)
{
    fields("sortingLayerName", sortingLayerName)("sortingOrder", sortingOrder);
}

} // namespace engine
