/*
 * Steers the ball afresh each frame towards its target's present position, so it follows a moving
 * thief. The flight sound begins in Start and stops in OnDestroy, which covers both endings in
 * Update: a lost target and passing the left edge.
 */
#include "inhabitants/BulletQuyAnTrom.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {
constexpr float kSpeed = 3.0f;
constexpr float kOffScreenX = -5.0f;

AudioManager* audio()
{
    AudioManager* manager = AudioManager::Instance();
    if (manager == nullptr) engine::Log::line("BulletQuyAnTrom error SoundEffect Instance");
    return manager;
}
} // namespace

void BulletQuyAnTrom::declareFields(engine::Fields& fields) { fields("quyantrom", quyantrom)("dir", dir); }

void BulletQuyAnTrom::Start()
{
    if (AudioManager* manager = audio()) manager->SoundThienThanBanQuyPlay();
}

void BulletQuyAnTrom::Update()
{
    if (!quyantrom) {
        gameObject().world().destroy(&gameObject());
        return;
    }
    const glm::vec3 p = transform().position();
    const glm::vec3 towards = quyantrom->transform().position() - p;
    // Exactly on the target there is no direction to normalize, so the last dir is kept.
    if (glm::length(towards) > 0) dir = glm::normalize(towards);
    // dir has length 1, so the lerp factor is also the distance: a frame of 0.02 s moves the ball
    // 3 * 0.02 = 0.06 units.
    transform().setPosition(engine::lerp(p, p + dir, kSpeed * engine::Time::deltaTime()));
    if (transform().position().x < kOffScreenX) gameObject().world().destroy(&gameObject());
}

void BulletQuyAnTrom::OnDestroy()
{
    if (AudioManager* manager = audio()) manager->SoundThienThanBanQuyStop();
}

namespace {
const engine::ComponentRegistration<BulletQuyAnTrom> registration("BulletQuyAnTrom");
}
