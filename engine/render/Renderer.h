#pragma once

#include "engine/core/Component.h"
#include "engine/render/SortingLayers.h"

#include <string>

namespace engine {

// Base of the components that draw their object: its sorting layer and order, and the
// draws it adds to the frame's DrawQueue when the frame is drawn.
class Renderer : public Component {
public:
    std::string sortingLayerName = SortingLayers::defaultLayer;
    int sortingOrder = 0;

    void declareFields(Fields& fields) override;
    virtual void collect() = 0;

    int sortingLayer() const { return SortingLayers::indexOf(sortingLayerName); }
};

} // namespace engine
