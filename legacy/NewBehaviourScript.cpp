#include "legacy/NewBehaviourScript.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "legacy/LegacyButton.h"

void NewBehaviourScript::declareFields(engine::Fields& fields) { fields("b", b); }

void NewBehaviourScript::OnEnable() { LegacyButton::showSprite(gameObject(), b); }

namespace {
const engine::ComponentRegistration<NewBehaviourScript> registration("NewBehaviourScript");
} // namespace
