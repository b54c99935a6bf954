/*
 * Walks a figure toward a held touch by swapping two prefabs, a standing one tagged "man" and a
 * walking one. Each unpaused frame Update refreshes the side hints, then either stands the figure
 * still or, once the hold has lasted long enough, calls walk. A walk first swaps the prefabs, and
 * later calls move the new figure. The shared wagonController::isMove flag marks a walk under way.
 */
#include "round/MainCharater.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "round/ControllerApplication.h"
#include "round/GamePlayControl.h"
#include "round/wagonController.h"

#include <cmath>

namespace {
constexpr float kGroundLineY = 1.0f;
// The walking figure's picture sits higher than the standing one's.
const glm::vec3 kWalkLift{0, 0.3f, 0};
constexpr float kArrived = 0.1f;
// The side hints show while the figure can still walk that way.
constexpr float kLeftHintFrom = -1.28f;
constexpr float kRightHintTo = 1.48f;

AudioManager* audio() { return AudioManager::Instance(); }
} // namespace

void MainCharater::declareFields(engine::Fields& fields)
{
    fields("manWalk", manWalk)("manIdle", manIdle)("currentManPos", currentManPos)("speed", speed)("x", x)(
        "_manWalking", _manWalking)("_manIdle", _manIdle)("moveDirection", moveDirection)("delay", delay);
}

void MainCharater::Awake() { wagonController::isMove = false; }

void MainCharater::Update()
{
    if (GamePlayControl::paused || ControllerApplication::isEscape) return;
    showHints();
    if (!engine::Input::pointerHeld()) {
        standStill();
        return;
    }
    const bool hookIdle = !wagonController::isDragDown && !wagonController::isDragUp && !wagonController::DelayDraged;
    const float dt = engine::Time::deltaTime();
    if (engine::Input::pointerWorld().y >= kGroundLineY && hookIdle) {
        x = engine::Input::pointerWorld().x;
        // The hold adds up only above the line with the hook idle, and only letting go resets it.
        delay += dt;
        if (delay >= holdBeforeWalk) wagonController::isMove = true;
    }
    // Tested outside the block above, so a touch that slides below the line keeps him walking to
    // the last x.
    if (wagonController::isMove) walk(dt);
}

void MainCharater::showHints()
{
    // The walking figure comes last, so it decides when both exist; with neither, the hints keep
    // their values.
    for (const auto& figure : {_manIdle, _manWalking}) {
        if (!figure) continue;
        const float at = figure->transform().position().x;
        ControllerApplication::showLeft = at >= kLeftHintFrom;
        ControllerApplication::showRight = at <= kRightHintTo;
    }
}

void MainCharater::standStill()
{
    // This runs every frame without a touch, so the swap waits for a walking figure to exist.
    // Taking the lift off again keeps repeated swaps from raising him.
    if (_manWalking) {
        engine::World& world = gameObject().world();
        _manIdle = world.instantiate(manIdle, _manWalking->transform().position() - kWalkLift,
                                     glm::quat(1, 0, 0, 0), &transform());
        // walk finds the standing figure by this tag; without it the next walk could not begin.
        if (_manIdle) _manIdle->setTag("man");
        world.destroy(_manWalking.get());
        _manWalking = nullptr;
    }
    delay = 0;
    wagonController::isMove = false;
    if (audio()) audio()->SoundOngGiaChayStop();
}

void MainCharater::walk(float dt)
{
    if (audio()) audio()->SoundOngGiaChayPlay();
    engine::GameObject* standing = gameObject().world().findWithTag("man");
    if (standing != nullptr && standing->transform().position().x != x) {
        startWalking(*standing);
        return;
    }
    if (!_manWalking) return;
    engine::Transform& figure = _manWalking->transform();
    currentManPos = figure.position();
    moveDirection = glm::vec3(x > currentManPos.x ? 1.0f : -1.0f, 0, 0);
    if (std::abs(x - currentManPos.x) <= kArrived) return;
    // Only the end he is heading for is checked, so he can turn back from either one.
    const bool mayGo = moveDirection.x < 0 ? currentManPos.x > leftEnd : currentManPos.x < rightEnd;
    // At speed 4 a 0.02 s frame moves him 4 * 0.5 * 0.02 = 0.04 units, less than the 0.1 arrival
    // distance.
    if (mayGo) figure.setPosition(engine::lerp(currentManPos, currentManPos + moveDirection * static_cast<float>(speed), 0.5f * dt));
}

void MainCharater::startWalking(engine::GameObject& standing)
{
    engine::World& world = gameObject().world();
    const glm::vec3 at = standing.transform().position();
    // Facing the touch: the picture looks left, so a walk to the right mirrors it.
    const float turn = at.x > x ? 0.0f : 180.0f;
    world.destroy(&standing);
    _manWalking = world.instantiate(manWalk, at + kWalkLift, engine::quatFromEuler({0, turn, 0}), &transform());
    if (!_manWalking) return;
    if (auto* picture = _manWalking->getComponent<engine::SpriteRenderer>()) {
        picture->sortingLayerName = "money";
        picture->sortingOrder = 10;
    }
}

namespace {
const engine::ComponentRegistration<MainCharater> registration("MainCharater");
}
