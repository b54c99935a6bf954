/*
 * Takes a magnet through throw, flight and return. Update calls fly while the shared flag
 * GamePlayControl::isNemMagnet is set and comeBack otherwise, which does nothing until recall has
 * set moveBack. A press sets the flag; touching the devil, or isDragUp, ends the flight through
 * recall.
 */
#include "inhabitants/MagnetController.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "round/GamePlayControl.h"
#include "round/Hook.h"
#include "round/wagonController.h"

const glm::vec3 MagnetController::home{1.7f, 2.0f, 0.0f};

namespace {
// Where the miner holds the magnet as he throws it, on the cart.
constexpr float kBackAtY = 2.0f;
constexpr float kBackAtX = 1.9f;

// Normalising a zero vector would divide by zero, so it stays zero and the magnet stands still.
glm::vec3 unit(const glm::vec3& v) { return glm::length(v) > 0 ? glm::normalize(v) : glm::vec3(0.0f); }
} // namespace

void MagnetController::declareFields(engine::Fields& fields)
{
    fields("delayMoveBack", delayMoveBack)("direction", direction)("moveBack", moveBack)("start", start)("delay", delay);
}

glm::vec3 MagnetController::towardsDevil()
{
    engine::GameObject* devil = Hook::quync.get();
    if (devil == nullptr || wagonController::Instance == nullptr) return glm::vec3(0.0f);
    // Aims from the cart, not from the magnet, which is still at its waiting place when pressed.
    return unit(devil->transform().position() - wagonController::Instance->transform().position());
}

void MagnetController::Start()
{
    start = true;
    direction = towardsDevil();
    GamePlayControl::isNemMagnet = false;
    moveBack = false;
}

void MagnetController::OnMouseDown()
{
    // A second press in flight would set start again and put the magnet back in the hand.
    if (GamePlayControl::isNemMagnet || !Hook::isQuyNC) return;
    if (wagonController::Instance != nullptr) wagonController::Instance->playMinerState("NemNC");
    GamePlayControl::isNemMagnet = true;
    start = true;
    direction = towardsDevil();
}

void MagnetController::Update()
{
    if (GamePlayControl::paused) return;
    const float dt = engine::Time::deltaTime();
    if (GamePlayControl::isNemMagnet) {
        fly(dt);
    } else {
        comeBack(dt);
    }
}

void MagnetController::fly(float dt)
{
    delay += dt;
    // The wait counts from the press, so the magnet moves only after 0.7 seconds.
    if (delay <= throwSeconds) return;
    if (start) {
        wagonController::putInMinersHand(transform());
        start = false;
    }
    transform().translate(direction * speed * dt, engine::Space::World);
    // The devil let go on its own: no use going on.
    if (wagonController::isDragUp) recall(pauseAtDevil);
}

void MagnetController::recall(float pause)
{
    GamePlayControl::isNemMagnet = false;
    // Taken from the present position, so a caller that moves the magnet must do so before recall.
    direction = unit(home - transform().position());
    // The counter runs up to pauseAtDevil: 0 gives the full wait of 0.8 seconds, while 0.8 lets
    // the return begin on the next frame.
    delayMoveBack = pause;
    moveBack = true;
}

void MagnetController::OnTriggerEnter2D(engine::Collider2D& other)
{
    engine::GameObject* devil = Hook::quync.get();
    if (devil == nullptr || &other.gameObject() != devil) return;
    wagonController::isDragDown = false;
    wagonController::isDragUp = true;
    wagonController::DelayDraged = false;
    Hook::clear();
    if (Hook::Instance != nullptr) Hook::Instance->setSprite(false);
    transform().setPosition(devil->transform().position());
    recall(0);
}

void MagnetController::OnDestroy() { GamePlayControl::isNemMagnet = false; }

void MagnetController::comeBack(float dt)
{
    delayMoveBack += dt;
    // The counter also runs while an unused magnet waits, so moveBack is needed to tell that it
    // was recalled.
    if (delayMoveBack <= pauseAtDevil || !moveBack) return;
    // The release steps from here on run on each frame of the return, so they must bear repeating.
    transform().setParent(nullptr);
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundQuyNamChamStop();
    Hook::releaseMagnetDevil();
    Hook::isQuyNC = false;
    if (wagonController::Instance != nullptr) wagonController::Instance->setDelayQNC(-1);
    transform().translate(direction * returnSpeed * dt, engine::Space::World);
    const glm::vec3 at = transform().position();
    // Reaching either limit ends the return: at (1.5, 2.0) the height alone is enough.
    if (at.y < kBackAtY && at.x < kBackAtX) return;
    engine::World& world = gameObject().world();
    world.instantiate("items/MagnetItemActive", home);
    world.destroy(&gameObject());
}

namespace {
const engine::ComponentRegistration<MagnetController> registration("MagnetController");
} // namespace
