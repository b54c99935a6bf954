#pragma once

#include "engine/core/Component.h"

namespace engine {

// A picture with a collider that acts as a button through the pointer's messages (OnMouseDown,
// OnMouseUpAsButton). Marking it so lets the keyboard focus reach it like any other button.
class SpriteButton : public Component {};

} // namespace engine
