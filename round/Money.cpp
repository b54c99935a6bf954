/*
 * Takes a pop-up through its stages in Update, where each unfinished stage returns early and so
 * holds back the next. Start fixes the flight direction beforehand, and arrive destroys the object
 * and triggers the credit.
 */
#include "round/Money.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "profile/Player.h"
#include "round/GamePlayControl.h"

namespace {
const glm::vec3 kMoneyCounter{-4.0f, 1.7f, 0.0f};
constexpr float kCounterX = -3.9f;
constexpr float kFullScale = 0.7f;
constexpr float kPause = 0.1f;
constexpr float kSpeed = 15.0f;
} // namespace

void Money::declareFields(engine::Fields& fields) { fields("a", a)("delay", delay); }

void Money::Start()
{
    const glm::vec3 toCounter = kMoneyCounter - transform().position();
    // A pop-up already at the counter flies left, because a zero vector cannot be normalized.
    a = glm::length(toCounter) > 0 ? glm::normalize(toCounter) : glm::vec3(-1, 0, 0);
}

void Money::Update()
{
    if (GamePlayControl::paused) return;
    const float dt = engine::Time::deltaTime();
    glm::vec3 scale = transform().localScale();
    if (scale.y < kFullScale) {
        // Scale grows by 1 per second, so a start at 0.2 takes about 0.5 s to reach 0.7.
        transform().setLocalScale({scale.x + dt, scale.y + dt, scale.z});
        return;
    }
    if (delay < kPause) {
        delay += dt;
        return;
    }
    transform().setPosition(transform().position() + a * kSpeed * dt);
    // Only x is compared, and the threshold lies 0.1 right of the target, so a pop-up flying left
    // crosses it just before the counter.
    if (transform().position().x <= kCounterX) arrive();
}

void Money::arrive()
{
    gameObject().world().destroy(&gameObject());
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundAnDiemPlay();
    Player::isIncrease = true;
    Player::IncreaseMoney();
}

namespace {
const engine::ComponentRegistration<Money> registration("Money");
}
