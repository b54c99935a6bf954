/*
 * Plays the angel's entrance as a sequence steered by zoomInc, zoomDec and delayTime. Update()
 * runs one phase a frame: grow() until full scale, blink() until delayTime passes blinkSeconds,
 * then shrink(), which swaps this object for the real angel. The glide to kShowAt runs alongside
 * growing and blinking, while shrink() has its own glide.
 */
#include "inhabitants/angelZoomController.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "inhabitants/tip.h"

#include <cmath>

namespace {
const glm::vec3 kShowAt{1.8f, 0, 0};
const glm::vec3 kLeaveTowards{-1, 2, 0};
constexpr float kArrive = 4.0f;
constexpr float kLeave = 2.0f;
constexpr float kGoneAtScale = 0.1f;
constexpr float kHoverFrom = 0.2f;
constexpr float kBlinkPeriod = 0.4f;
constexpr float kEffectDepth = 10.0f;

// Positions interpolated along the great circle, as the entrance's path curves.
glm::vec3 slerp(const glm::vec3& from, const glm::vec3& to, float t)
{
    const float a = glm::length(from);
    const float b = glm::length(to);
    // A vector of almost no length has no direction to turn, so a straight blend stands in.
    if (a < 1e-6f || b < 1e-6f) return engine::lerp(from, to, t);
    const glm::vec3 u = from / a;
    const glm::vec3 v = to / b;
    // Rounding can push the dot product just past 1, where acos gives NaN; the clamp prevents
    // that.
    const float angle = std::acos(glm::clamp(glm::dot(u, v), -1.0f, 1.0f));
    const float length = engine::lerp(a, b, t);
    // Nearly parallel vectors would divide by a sine close to zero below.
    if (angle < 1e-4f) return engine::lerp(u, v, t) * length;
    const glm::vec3 dir = (std::sin((1 - t) * angle) * u + std::sin(t * angle) * v) / std::sin(angle);
    return dir * length;
}
} // namespace

void angelZoomController::declareFields(engine::Fields& fields)
{
    fields("Normal", Normal)("Hover", Hover)("render", render)("tipThienThan", tipThienThan)("delay", delay)(
        "zoomInc", zoomInc)("zoomDec", zoomDec)("speedZoom", speedZoom)("delayTime", delayTime);
}

void angelZoomController::Start()
{
    tipThienThan = tip::showOnce("tipThienThan", "tipThienThan", transform().position());
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SoundNangTienHienHinhPlay();
    } else {
        engine::Log::line("angelZoomController error SoundEffect Instance");
    }
    render = gameObject().getComponent<engine::SpriteRenderer>();
}

void angelZoomController::Update()
{
    const float dt = engine::Time::deltaTime();
    if (delayTime <= blinkSeconds) {
        // Covers a fraction of the remaining way each frame, so it eases out: at 60 frames per
        // second about 6.7 % of what is left.
        transform().setPosition(slerp(transform().position(), kShowAt, kArrive * dt));
    }
    if (zoomInc) {
        grow(dt);
    } else if (zoomDec) {
        shrink(dt);
    } else if (delayTime > blinkSeconds) {
        // delayTime only advances in blink(), so growing does not use up the 1.6 seconds.
        zoomDec = true;
    } else {
        blink(dt);
    }
}

void angelZoomController::grow(float dt)
{
    const glm::vec3 s = transform().growScale(speedZoom * dt);
    if (s.x < 1) return;
    zoomInc = false;
    const glm::vec3 p = transform().position();
    gameObject().world().instantiate("Particles/holyExplosionBase", {p.x, p.y, kEffectDepth});
}

void angelZoomController::shrink(float dt)
{
    transform().setPosition(slerp(transform().position(), kLeaveTowards, kLeave * dt));
    // At the default speedZoom of 2 this is 1 per second, so shrinking from 1 to 0.1 takes 0.9
    // seconds.
    const glm::vec3 s = transform().growScale(-speedZoom * 0.5f * dt);
    if (s.x > kGoneAtScale) return;
    engine::World& world = gameObject().world();
    if (engine::GameObject* angel = world.instantiate("thienthan", transform().position())) angel->setName("thienthan");
    world.destroy(&gameObject());
}

void angelZoomController::blink(float dt)
{
    delay += dt;
    delayTime += dt;
    // Each 0.4-second cycle shows Normal for the first half and Hover for the second, about four
    // cycles in all.
    if (render) render->sprite = delay >= kHoverFrom ? Hover : Normal;
    if (delay >= kBlinkPeriod) delay = 0;
}

namespace {
const engine::ComponentRegistration<angelZoomController> registration("angelZoomController");
}
