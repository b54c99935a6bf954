#include "inhabitants/rotationItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {
constexpr float kSpin = 100.0f;
}

void rotationItem::declareFields(engine::Fields& fields) { fields("t", t); }

void rotationItem::Update()
{
    t += kSpin * engine::Time::deltaTime();
    transform().setLocalEulerAngles({0, 0, t});
}

namespace {
// For content: no shipped scene or prefab places it; a level decoration or item picture may carry it.
const engine::ComponentRegistration<rotationItem> registration("rotationItem");
}
