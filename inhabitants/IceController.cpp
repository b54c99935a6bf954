/*
 * Counts delay down and, whenever it runs out, makes one flake at a random offset around the ice
 * and draws the next wait. Start sets delay to 0, so the first flake comes on the first Update.
 */
#include "inhabitants/IceController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

void IceController::declareFields(engine::Fields& fields) { fields("snow", snow)("delay", delay); }

void IceController::Start() { delay = 0; }

void IceController::Update()
{
    delay -= engine::Time::deltaTime();
    if (delay > 0) return;
    const glm::vec3 offset{engine::Random::range(-flakeSpreadX, flakeSpreadX), engine::Random::range(-flakeSpreadY, flakeSpreadY),
                           0.0f};
    gameObject().world().instantiate(snow, transform().position() + offset);
    // Between 0 and 0.6 s, so 0.3 s on average.
    delay = engine::Random::range(0.0f, flakeIntervalMax);
}

namespace {
const engine::ComponentRegistration<IceController> registration("IceController");
} // namespace
