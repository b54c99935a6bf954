#pragma once

#include "engine/render/DrawQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAsset.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

// Draws one SVG sprite centred on its object: the sprite's own size (100 px per unit) times the
// object's world scale, turned with the object. A half turn about y mirrors it.
class SpriteRenderer : public Renderer {
public:
    std::string sprite;       // resource path, e.g. "sprites/miner/idle"
    glm::vec4 color{1.0f};    // multiplied with the picture; alpha is the opacity
    bool flipX = false;
    // Where the picture may show, in world units (a page's sliding text kept on its board); the
    // whole view while not enabled. Set by code, not read from a file.
    ClipRect clip;

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }

    void declareFields(Fields& fields) override;
    void collect() override;

private:
    SpriteSlot slot_;
};

} // namespace engine
