/*
 * In each unpaused frame, checks the treasure count, fits body and collider to the fall flag,
 * bobs, and fires and steers the missile. The virtual methods hand over the side's own statics, so
 * the same steps serve both wizards. Start takes the count from the scene; once it reads 0 he
 * falls, and below kGoneBelow he is destroyed. OnDestroy removes his missile and gives up the
 * instance.
 */
#include "inhabitants/DarkWizard.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "round/GamePlayControl.h"

namespace {
constexpr float kBobSpeed = 0.5f;
constexpr float kGoneBelow = -3.0f;
constexpr float kMissileDepth = 10.0f;

// Across the screen only: the missile keeps its depth in front of the ball.
glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep)
{
    const glm::vec2 d = glm::vec2(to) - glm::vec2(from);
    const float length = glm::length(d);
    // A target within one step is taken exactly, so there is no overshoot. Otherwise d / length is
    // a unit vector: from (0, 0) to (3, 4) with step 1 gives (0.6, 0.8).
    if (length <= maxStep || length == 0) return {glm::vec2(to), from.z};
    return {glm::vec2(from) + d / length * maxStep, from.z};
}
} // namespace

void DarkWizard::declareFields(engine::Fields& fields)
{
    fields("animator", animator)("rigi", rigi)("arcaneMissileBase", arcaneMissileBase)(
        "arcaneMissileBaseInstance", arcaneMissileBaseInstance)("lightningBallBase", lightningBallBase)("a", a)("up", up)(
        "delay", delay);
}

void DarkWizard::Start()
{
    fallFlag() = true;
    // With no treasures in the level this is 0, and he falls on his first unpaused frame.
    treasureCount() = treasuresInScene();
    animator = gameObject().getComponent<engine::Animator>();
    rigi = gameObject().getComponent<engine::Rigidbody2D>();
    lightningBallBase = findBall();
    becomeInstance();
}

void DarkWizard::OnDestroy()
{
    if (arcaneMissileBaseInstance) gameObject().world().destroy(arcaneMissileBaseInstance.get());
    leaveInstance();
}

void DarkWizard::Update()
{
    if (GamePlayControl::paused) return;
    const float dt = engine::Time::deltaTime();
    // Runs before applyFall, so the body turns dynamic in the same frame as the flag drops.
    fallWhenRobbed();
    applyFall();
    if (transform().position().y < kGoneBelow) {
        if (lightningBallBase && ownsBall()) gameObject().world().destroy(lightningBallBase.get());
        gameObject().world().destroy(&gameObject());
    }
    bob(dt);
    if (delay >= missileEvery) fireMissile();
    steerMissile(dt);
    delay += dt;
}

// Happens once: the counter then stays below 0.
void DarkWizard::fallWhenRobbed()
{
    if (treasureCount() != 0) return;
    if (animator) animator->Play(angryState());
    treasureCount() = -1;
    fallFlag() = false;
}

// Floating he is solid and weightless; falling, gravity takes him and the hook passes through.
void DarkWizard::applyFall()
{
    using Body = engine::Rigidbody2D::BodyType;
    const Body wanted = fallFlag() ? Body::Kinematic : Body::Dynamic;
    if (rigi && rigi->bodyType() != wanted) rigi->setBodyType(wanted);
    auto* collider = gameObject().getComponent<engine::Collider2D>();
    // The trigger has to be the opposite of the flag, so equal values mean it must be switched.
    if (collider != nullptr && collider->isTrigger() == fallFlag()) collider->setTrigger(!fallFlag());
}

void DarkWizard::bob(float dt)
{
    // The clock runs up to 1 and back to 0, so at 0.5 units per second he rises about 0.5 units
    // and sinks again.
    if (up) {
        transform().translate({0, kBobSpeed * dt, 0}, engine::Space::World);
        a += dt;
        if (a >= 1) up = false;
    } else {
        transform().translate({0, -kBobSpeed * dt, 0}, engine::Space::World);
        a -= dt;
        if (a <= 0) up = true;
    }
}

void DarkWizard::fireMissile()
{
    engine::World& world = gameObject().world();
    // The old missile goes whether or not a new one follows. While he falls, delay is not reset,
    // so this method runs every frame without firing.
    if (arcaneMissileBaseInstance) world.destroy(arcaneMissileBaseInstance.get());
    arcaneMissileBaseInstance = nullptr;
    if (!fallFlag() || !arcaneMissileBase) return;
    const glm::vec3 from = arcaneMissileBase->transform().position();
    arcaneMissileBaseInstance = world.instantiate(*arcaneMissileBase, {from.x, from.y, kMissileDepth}, glm::quat(1, 0, 0, 0));
    delay = 0;
}

void DarkWizard::steerMissile(float dt)
{
    if (!arcaneMissileBaseInstance || !lightningBallBase) return;
    engine::Transform& missile = arcaneMissileBaseInstance->transform();
    const glm::vec3 ball = lightningBallBase->transform().position();
    if (missileArrived(missile.position().x, ball.x)) {
        // An arrived missile is pinned to the ball, and follows it, until it is replaced.
        missile.setPosition({ball.x, ball.y, missile.position().z});
    } else {
        // Passing dt as the largest step gives a speed of 1 unit per second.
        missile.setPosition(moveTowards(missile.position(), ball, dt));
    }
}
