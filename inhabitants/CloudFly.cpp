/*
 * Gives the cloud a speed and moves it along its own x axis until it passes leftEdge. There it
 * leaves a copy at reenterX, with the same height and parent, and destroys itself.
 */
#include "inhabitants/CloudFly.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {
constexpr float kSlowest = 0.01f;
constexpr float kFastest = 0.2f;
} // namespace

void CloudFly::declareFields(engine::Fields& fields) { fields("speed", speed); }

void CloudFly::Start()
{
    // An unrotated cloud at 0.2 takes about 35 s for the 6.98 units from reenterX to leftEdge; at
    // 0.01 it takes over 11 minutes.
    speed = gameObject().name() == "clound4" ? kSlowest : engine::Random::range(kSlowest, kFastest);
}

// Scenery: it drifts on while the level is paused.
void CloudFly::Update()
{
    transform().translate({-speed * engine::Time::deltaTime(), 0, 0}, engine::Space::Self);
    if (transform().position().x >= leftEdge) return;
    engine::World& world = gameObject().world();
    const glm::vec3 at{reenterX, transform().position().y, 0};
    if (engine::GameObject* copy = world.instantiate(gameObject(), at, glm::quat(1, 0, 0, 0), transform().parent())) {
        copy->setName("CloudFly");
    }
    world.destroy(&gameObject());
}

namespace {
const engine::ComponentRegistration<CloudFly> registration("CloudFly");
}
