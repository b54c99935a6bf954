/*
 * Moves the angel between x = -1.24 and 1.24 and records when it has received its heart. Update()
 * turns it by chance or at an edge and steps it along its own facing. The flags move and heart are
 * static, so all instances share them and each Start() resets them.
 */
#include "inhabitants/ThienThan.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticFields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "inhabitants/Drift.h"
#include "round/GamePlayControl.h"

#include <cmath>

bool ThienThan::move = false;
bool ThienThan::heart = false;

namespace {
constexpr float kSpeed = 0.4f;
constexpr Drift kDrift{3.0f, 2.2f, 1.97f};
constexpr float kEdgeX = 1.24f;
} // namespace

void ThienThan::declareFields(engine::Fields& fields) { fields("delay", delay)("delay2", delay2)("r", r); }

void ThienThan::Start()
{
    move = true;
    heart = false;
}

// Unturned it flies left; turned half about the vertical axis, right.
void ThienThan::faceRight(bool right)
{
    transform().setRotation(right ? engine::quatFromEuler({0, 180, 0}) : glm::quat(1, 0, 0, 0));
}

void ThienThan::Update()
{
    if (GamePlayControl::paused || !move) return;
    const float dt = engine::Time::deltaTime();
    // The y part of the quaternion is 0 unturned and 1 in size after a half turn, so 0.5 separates
    // the two.
    const bool facingLeft = std::abs(transform().rotation().y) < 0.5f;
    if (kDrift.tick(delay, delay2, r, dt) && facingLeft) faceRight(true);
    drift(dt);
}

void ThienThan::drift(float dt)
{
    kDrift.keepInBand(transform().position().y, r);
    // The negative factor makes local left the forward direction, and it also flips r: a positive
    // r moves the angel down.
    transform().translate(glm::vec3(1, r, 0) * (-kSpeed * dt), engine::Space::Self);
    const float x = transform().position().x;
    if (x <= -kEdgeX) faceRight(true);
    if (x >= kEdgeX) faceRight(false);
}

void ThienThan::OnTriggerEnter2D(engine::Collider2D& other)
{
    // The match is on the exact instance name, so renaming the heart object would stop it from
    // being received.
    if (other.gameObject().name() != "angelItem(Clone)") return;
    heart = true;
    gameObject().world().destroy(&other.gameObject());
}

namespace {
const engine::ComponentRegistration<ThienThan> registration("ThienThan");
const engine::StaticFieldRegistration statics{{"ThienThan.move", &ThienThan::move}, {"ThienThan.heart", &ThienThan::heart}};
} // namespace
