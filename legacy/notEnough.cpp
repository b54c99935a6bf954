#include "legacy/notEnough.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void notEnough::Awake() { gameObject().world().destroy(&gameObject(), lifeSeconds); }

namespace {
const engine::ComponentRegistration<notEnough> registration("notEnough");
} // namespace
