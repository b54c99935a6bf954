/*
 * Moves the devil back and forth between x = -4 and 4 while the level runs and move is set.
 * Update() has the Drift helper count down the timers and supply the vertical factor r, then
 * drift() takes the step. Facing doubles as direction, since the step is taken in the object's own
 * space.
 */
#include "inhabitants/QuyNamCham.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "inhabitants/Drift.h"
#include "inhabitants/tip.h"
#include "round/GamePlayControl.h"

#include <cmath>

namespace {
constexpr float kSpeed = 0.4f;
constexpr Drift kDrift{4.0f, 0.4f, -1.5f};
constexpr float kEdgeX = 4.0f;
const glm::vec3 kTipOffset{-1, 0.7f, 0};
const glm::quat kMovingRight(1, 0, 0, 0);
const glm::quat kMovingLeft = engine::quatFromEuler({0, 180, 0});
} // namespace

void QuyNamCham::declareFields(engine::Fields& fields)
{
    fields("tipQuyNamCham", tipQuyNamCham)("move", move)("delay", delay)("delay2", delay2)("r", r);
}

void QuyNamCham::Start()
{
    tipQuyNamCham = tip::showOnce("tipQuyNamCham", "tipQuyNamCham", transform().position() + kTipOffset);
    move = true;
}

void QuyNamCham::Update()
{
    if (GamePlayControl::paused || !move) return;
    const float dt = engine::Time::deltaTime();
    const bool movingRight = std::abs(transform().rotation().y) < 0.5f;
    // Only a turn to the left happens by chance; the way back to the right comes at the left edge.
    if (kDrift.tick(delay, delay2, r, dt) && movingRight) transform().setRotation(kMovingLeft);
    drift(dt);
}

// Moves along its own right: unturned it goes right.
void QuyNamCham::drift(float dt)
{
    kDrift.keepInBand(transform().position().y, r);
    // r tilts the path without slowing it sideways: x always changes at 0.4 units per second, so
    // edge to edge takes 20 seconds.
    transform().translate(glm::vec3(1, r, 0) * (kSpeed * dt), engine::Space::Self);
    const float x = transform().position().x;
    if (x <= -kEdgeX) transform().setRotation(kMovingRight);
    if (x >= kEdgeX) transform().setRotation(kMovingLeft);
}

namespace {
const engine::ComponentRegistration<QuyNamCham> registration("QuyNamCham");
}
