/*
 * Runs the hook through a cycle of swinging, running out and reeling in, told apart by two drag
 * flags: neither set means swing, isDragDown means out, isDragUp means back. Update drives one
 * step per frame; launch saves the rest position in rootHook, runOut measures its reach from
 * there, and reelIn ends by putting the hook back on it. A magnet devil interrupts the way out
 * until its timer ends. The flags are static and public, so a change to when they flip can be felt
 * outside this class.
 */
#include "round/wagonController.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticFields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Screen.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Selectable.h"
#include "inhabitants/InstanceItem.h"
#include "round/CatchCatalogue.h"
#include "round/ControllerApplication.h"
#include "round/GamePlayControl.h"
#include "round/Hook.h"
#include "round/Money.h"

bool wagonController::isMove = false;
bool wagonController::isDragDown = false;
bool wagonController::isDragUp = false;
bool wagonController::DelayDraged = false;
wagonController* wagonController::Instance = nullptr;

namespace {
// The swing turns back at about 66.7 degrees either side of straight down.
constexpr float kSwingTurnZ = 0.55f;
constexpr float kMagnetDevilPull = 2.0f;

AudioManager* audio() { return AudioManager::Instance(); }
} // namespace

void wagonController::declareFields(engine::Fields& fields)
{
    fields("animator", animator)("turningLeft", turningLeft)("hook", hook)("rootHook", rootHook)(
        "CountDaThaNgoam", CountDaThaNgoam)("delayQNC", delayQNC)("speedHook", speedHook)(
        "speedRotateHook", speedRotateHook)("dirQNC", dirQNC)("rig", rig);
}

void wagonController::Awake()
{
    // Statics outlive the component, so a new cart clears a drag left over from the previous one.
    DelayDraged = false;
    isDragUp = false;
    isDragDown = false;
    delayQNC = -1;
    findHook();
    Instance = this;
    rig = gameObject().getComponent<engine::Rigidbody2D>();
    if (rig) {
        rig->setKinematic(true);
        rig->setFreezeRotation(true);
    }
}

void wagonController::OnDestroy()
{
    // A newer cart may already have taken Instance in its Awake; the old one must not wipe it.
    if (Instance == this) Instance = nullptr;
}

bool wagonController::findHook()
{
    if (!hook) hook = gameObject().world().find("hook");
    return static_cast<bool>(hook);
}

// --- the miner's figure ---

engine::Animator* wagonController::minerAnimator()
{
    // A walk replaces the standing figure, and with it the animation the scene gave us.
    if (!animator) {
        // If no figure is tagged yet, the reference stays empty and the next call searches again,
        // so callers must accept null.
        if (engine::GameObject* figure = gameObject().world().findWithTag("man"))
            animator = figure->getComponent<engine::Animator>();
    }
    return animator.get();
}

void wagonController::setAnimationMan(int checkDrag)
{
    engine::Animator* a = minerAnimator();
    if (a == nullptr) return;
    // One of the three flags is true after a call: 0 gives idle, 1 gives gold, and any other
    // value, such as 2, gives stone.
    a->SetBool("isDragGold", checkDrag == 1);
    a->SetBool("isDragStone", checkDrag != 0 && checkDrag != 1);
    a->SetBool("isIdle", checkDrag == 0);
}

void wagonController::playMinerState(const std::string& state)
{
    if (engine::Animator* a = minerAnimator()) a->Play(state);
}

void wagonController::setDirAfterQNC()
{
    if (!findHook()) return;
    const glm::vec3 toCart = transform().position() - hook->transform().position();
    // With the hook exactly on the cart there is no direction to normalize, so the previous one is
    // kept.
    if (glm::length(toCart) > 0) dirQNC = glm::normalize(toCart);
}

// --- the tables ---

float wagonController::reelSpeed()
{
    const float speed = CatchCatalogue::current().reelSpeed(Hook::isCarrying, InstanceItem::isSpinach);
    // Without a catalogue's speeds the hook comes back as fast as it went out.
    return speed > 0 ? speed : runSpeed;
}

// The limits are inclusive: 51 seconds left gives 80, 50 gives 90, and 10 or less, even a negative
// value, gives 130.
int wagonController::swingSpeed(int timeLeft)
{
    if (timeLeft <= 10) return 130;
    if (timeLeft <= 20) return 120;
    if (timeLeft <= 30) return 110;
    if (timeLeft <= 40) return 100;
    if (timeLeft <= 50) return 90;
    return 80;
}

// --- every frame ---

void wagonController::Update()
{
    if (GamePlayControl::paused || ControllerApplication::isEscape) {
        if (audio()) audio()->SoundKeoNgoamStop();
        return;
    }
    // While the level runs, the keys launch and walk instead of moving a focus.
    if (engine::Focus* focus = engine::Focus::of(gameObject().world())) focus->claimPlayKeys();
    // The keys stay claimed during the delay, but the hook freezes wherever it is.
    if (ControllerApplication::delay > 0) return;
    if (!findHook()) return;
    // Must come before the animation call, so that a hook in neither drag shows the miner idle.
    if (!isDragDown && !isDragUp) Hook::checkDrag = 0;
    setAnimationMan(Hook::checkDrag);

    const float dt = engine::Time::deltaTime();
    // A launch sets isDragDown, which skips the swing below and lets runOut move the hook in this
    // same frame.
    if (hookAtRest() && engine::Input::pointerDown() && !isMove && engine::Input::pointerWorld().y < launchBelowY &&
        !pressOnControl())
        launch();
    if (hookAtRest() && !isMove) swing(dt);
    // When runOut reaches its limit it sets isDragUp, so reeling begins in the same frame.
    if (isDragDown && !runOut(dt)) return;
    if (isDragUp) reelIn(dt);
}

bool wagonController::hookAtRest() { return !isDragDown && !isDragUp && !DelayDraged; }

// A press on an interface control (the house banner, in the view or in a bar below it) is the
// control's alone, as an ad view over the game would take it.
bool wagonController::pressOnControl() const
{
    const glm::vec2 canvas = engine::Screen::worldToCanvas(engine::Input::pointerWorld());
    return engine::Selectable::controlAt(gameObject().world(), canvas) != nullptr;
}

void wagonController::launch()
{
    isDragDown = true;
    Hook::setIsTrigger(false);
    // Taken before the hook moves: it is both the origin for the reach and the point reelIn
    // returns to.
    rootHook = hook->transform().position();
    Hook::checkDrag = 1;
    speedHook = runSpeed;
}

void wagonController::swing(float dt)
{
    Hook::openLight = true;
    // Runs only with the hook at rest, so the clock isn't emptied in mid-haul. The world is
    // searched for Money only once the item count is below one.
    if (GamePlayControl::countItems < 1 && gameObject().world().findObjectOfType<Money>() == nullptr) {
        if (GamePlayControl* control = GamePlayControl::Instance()) control->time = 0;
    }
    if (audio()) audio()->SoundKeoNgoamStop();
    speedRotateHook = swingSpeed(GamePlayControl::timeLeft());
    engine::Transform& h = hook->transform();
    // The hook turns about the cart, not itself. At 80 degrees per second and 60 frames per second
    // a step is about 1.3 degrees.
    h.rotateAround(transform().position(), glm::vec3(0, 0, turningLeft ? -1.0f : 1.0f),
                   static_cast<float>(speedRotateHook) * dt);
    // With positive w, z is the sine of half the angle: 0.55 gives 33.4 degrees, hence a turn at
    // 66.7. The direction flips after the step, so the hook may pass the limit by up to one step.
    const glm::quat q = h.rotation();
    if (turningLeft) {
        if (q.z <= -kSwingTurnZ) turningLeft = false;
    } else if (q.z >= kSwingTurnZ && q.w > 0) {
        turningLeft = true;
    }
}

// False when the rest of the frame must wait (the magnet devil holds the hook).
bool wagonController::runOut(float dt)
{
    // The counter makes the launch sound start once per throw; reelIn sets it back to zero.
    if (CountDaThaNgoam == 0) {
        if (audio()) audio()->SoundThaNgoamPlay();
        ++CountDaThaNgoam;
    }
    if (Hook::isQuyNC) {
        holdForMagnetDevil(dt);
        return false;
    }
    engine::Transform& h = hook->transform();
    // Movement is along the hook's own down axis, so the swing angle at launch fixes the line. At
    // 3 units per second the reach of 3.7 takes about 1.2 seconds.
    h.translate(glm::vec3(0, -speedHook * dt, 0), engine::Space::Self);
    if (glm::distance(h.position(), rootHook) > reach) turnBack();
    return true;
}

void wagonController::turnBack()
{
    isDragDown = false;
    isDragUp = true;
    if (Hook::Instance != nullptr && !Hook::Instance->goldDraged) Hook::clear();
    Hook::setIsTrigger(false);
}

// The devil holds the hook for a few seconds, then lets it be reeled in.
void wagonController::holdForMagnetDevil(float dt)
{
    // A negative timer means the hold has not begun: this frame only sets it to 4 seconds, and
    // later frames count it down. isDragDown stays true meanwhile, which brings runOut back here
    // each frame.
    if (delayQNC < 0) {
        delayQNC = magnetHoldSeconds;
        return;
    }
    delayQNC -= dt;
    if (delayQNC > 0) return;
    Hook::releaseMagnetDevil();
    // runOut still returns false after this, so the reeling starts on the next frame.
    isDragDown = false;
    isDragUp = true;
    Hook::setIsTrigger(true);
}

void wagonController::reelIn(float dt)
{
    Hook::setIsTrigger(true);
    CountDaThaNgoam = 0;
    if (audio()) audio()->SoundKeoNgoamPlay();
    speedHook = reelSpeed();
    engine::Transform& h = hook->transform();
    // The first height test decides whether to move, the second, after the move, whether the hook
    // has arrived. Only height counts, not the distance to rootHook.
    if (h.position().y < rootHook.y) {
        if (Hook::isQuyNC) {
            // Straight back to the cart from wherever the devil let go.
            setDirAfterQNC();
            // dirQNC has unit length, so this moves 2 * dt units, about 0.033 at 60 frames per
            // second, whatever speedHook says.
            h.setPosition(engine::lerp(h.position(), h.position() + dirQNC, kMagnetDevilPull * dt));
        } else {
            h.translate(glm::vec3(0, speedHook * dt, 0), engine::Space::Self);
        }
    }
    if (h.position().y < rootHook.y) return;
    // Removes the overshoot of the last step and any sideways offset, so errors don't build up
    // from throw to throw.
    h.setPosition(rootHook);
    isDragDown = false;
    isDragUp = false;
    Hook::isQuyNC = false;
}

namespace {
const engine::ComponentRegistration<wagonController> registration("wagonController");
const engine::StaticFieldRegistration statics{
    {"wagonController.isMove", &wagonController::isMove},
    {"wagonController.isDragDown", &wagonController::isDragDown},
    {"wagonController.isDragUp", &wagonController::isDragUp},
    {"wagonController.DelayDraged", &wagonController::DelayDraged},
    {"wagonController.Instance", &wagonController::Instance},
};
const bool instanceRegistered = [] {
    // The lambda reads Instance when it is called, so it follows the current cart rather than the
    // null of start-up.
    engine::StaticFields::addInstance("wagonController", [] { return static_cast<engine::Component*>(wagonController::Instance); });
    return true;
}();
} // namespace

void wagonController::putInMinersHand(engine::Transform& thrown)
{
    if (Instance == nullptr) return;
    // The parent must be set first, because the local position is measured from it. Without a cart
    // the object is left as it was.
    thrown.setParent(&Instance->transform());
    thrown.setLocalPosition({-0.129f, 0.1f, 0.0f});
}
