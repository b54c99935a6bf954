#include "legacy/NewBehaviourScript.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/ui/SpriteButton.h"

void NewBehaviourScript::declareFields(engine::Fields& fields) { fields("b", b); }

void NewBehaviourScript::OnEnable() { engine::SpriteButton::show(gameObject(), b); }

namespace {
// For content: no shipped scene or prefab places it; any sprite object may carry it to show `b`.
const engine::ComponentRegistration<NewBehaviourScript> registration("NewBehaviourScript");
} // namespace
