#include "legacy/notEnough.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void notEnough::Awake() { gameObject().world().destroy(&gameObject(), lifeSeconds); }

namespace {
// For content: no shipped scene or prefab places it (the shop's own notice is drawn by itemController);
// a scene or prefab may put it on any notice that should go by itself.
const engine::ComponentRegistration<notEnough> registration("notEnough");
} // namespace
