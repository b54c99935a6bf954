/*
 * Drifts the beam to the right while a timer running back and forth feeds a sine that sets its
 * vertical speed.
 */
#include "frontend/lightOpenGame.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

void lightOpenGame::declareFields(engine::Fields& fields) { fields("speed", speed)("t", t)("inc", inc); }

void lightOpenGame::Start()
{
    // Random direction and speed keep several beams from moving in step.
    inc = engine::Random::value() < 0.5f;
    speed = engine::Random::range(0.3f, 1.0f);
}

void lightOpenGame::Update()
{
    const float dt = engine::Time::deltaTime();
    // The timer's seconds serve as radians, so a sweep from one end to the other takes about 3.14
    // seconds.
    constexpr float turn = std::numbers::pi_v<float> / 2.0f;
    if (inc) {
        t += dt;
        if (t >= turn) inc = false;
    } else {
        t -= dt;
        if (t <= -turn) inc = true;
    }
    // The sine is a velocity, not a height, and peaks at 0.5 units a second.
    transform().translate(glm::vec3(speed * dt, std::sin(t) * 0.5f * dt, 0.0f), engine::Space::World);
}

namespace {
const engine::ComponentRegistration<lightOpenGame> registration("lightOpenGame");
} // namespace
