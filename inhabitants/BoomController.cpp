/*
 * Throws a dynamite at whatever hangs on the hook and blows both up. Start() aims, Update() waits
 * out the throw and then flies, and the end comes through a trigger contact or through reaching
 * the target's height; either way one dynamite leaves the stock. GamePlayControl::isNemBom marks a
 * throw in progress, so each way out must clear it or hand it on. If the hook stops winding up
 * first, the throw is abandoned.
 */
#include "inhabitants/BoomController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "inhabitants/ItemManager.h"
#include "round/GamePlayControl.h"
#include "round/Hook.h"
#include "round/wagonController.h"

namespace {
// Where the miner holds the dynamite as he throws it, on the cart.

void refreshDynamiteButton()
{
    if (GamePlayControl* control = GamePlayControl::Instance()) control->UpdateNumBoom();
}
} // namespace

void BoomController::declareFields(engine::Fields& fields)
{
    fields("isClick", isClick)("direction", direction)("start", start)("delay", delay)("current", current)("isbum", isbum);
}

engine::GameObject* BoomController::caught()
{
    if (Hook::Instance == nullptr) return nullptr;
    engine::GameObject* target = Hook::Instance->goldDraged.get();
    // An object already marked destroyed counts as no catch, so it can't be blown up again.
    return target != nullptr && !target->destroyed() ? target : nullptr;
}

void BoomController::Start()
{
    isClick = true;
    current = transform().position();
    wagonController* cart = wagonController::Instance;
    if (cart != nullptr) cart->playMinerState("NemMin");
    engine::GameObject* target = caught();
    if (cart == nullptr || target == nullptr) return;
    // Aimed once, from the cart and not from the dynamite's own place; the flight doesn't follow
    // the target afterwards.
    const glm::vec3 toTarget = target->transform().position() - cart->transform().position();
    // At zero distance the direction keeps its former value, as normalizing would give NaN.
    if (glm::length(toTarget) > 0) direction = glm::normalize(toTarget);
}

void BoomController::Update()
{
    if (GamePlayControl::paused || !isClick || !GamePlayControl::isNemBom) return;
    // Checked before the wait and during the flight alike, so a throw can still be called off in
    // the air.
    if (!wagonController::isDragUp) {
        abandon();
        return;
    }
    delay += engine::Time::deltaTime();
    if (delay <= throwSeconds) return;
    fly(engine::Time::deltaTime());
}

void BoomController::abandon()
{
    // Cleared along with the shared flag, so OnDestroy() won't touch that flag a second time. The
    // stock is not reduced.
    isClick = false;
    GamePlayControl::isNemBom = false;
    transform().setPosition(current);
    delay = 0;
    gameObject().world().destroy(&gameObject());
}

void BoomController::fly(float dt)
{
    if (start) {
        // Done once, in the first flying frame, so the flight starts from the miner's hand after
        // the wait and not from where the dynamite was made.
        wagonController::putInMinersHand(transform());
        start = false;
    }
    transform().translate(direction * speed * dt, engine::Space::World);
    engine::GameObject* target = caught();
    // Ends the flight without a contact: once the dynamite is as low as the target, it goes off.
    if (target == nullptr || transform().position().y > target->transform().position().y) return;
    blowUp(*target);
    // Keeps a later trigger contact from taking a second dynamite from the stock.
    isbum = true;
    ItemManager::addNum(-1);
    refreshDynamiteButton();
    GamePlayControl::isNemBom = false;
}

void BoomController::OnTriggerEnter2D(engine::Collider2D& other)
{
    const engine::GameObject& object = other.gameObject();
    // The magnet's object never sets the dynamite off.
    if (object.name() == "MagnetItemActive(Clone)") return;
    engine::GameObject* target = caught();
    if (target == nullptr || gameObject().destroyed() || object.name() != target->name()) return;
    blowUp(*target);
    if (isbum) return;
    ItemManager::addNum(-1);
    // The last dynamite leaves the flag set: its explosion then stays small and harmless,
    // and clears the flag as it goes.
    if (ItemManager::num >= 1) {
        // With three in stock, two remain and the flag is cleared here; with one, none remains and
        // the flag is left to the explosion.
        GamePlayControl::isNemBom = false;
    } else {
        // Tells OnDestroy() to leave the shared flag standing.
        flagGoesToExplosion_ = true;
    }
    // Comes after the stock has changed, so the button is refreshed with the new number.
    refreshDynamiteButton();
}

// Only a thrown dynamite holds the flag: the mystery bag's pick-up drops this behaviour unstarted.
void BoomController::OnDestroy()
{
    if (isClick && !flagGoesToExplosion_) GamePlayControl::isNemBom = false;
}

void BoomController::blowUp(engine::GameObject& target)
{
    engine::World& world = gameObject().world();
    world.instantiate("prefabs/bum", transform().position());
    // Sets the hook winding up again, now empty, with no delay from the lost catch.
    wagonController::isDragDown = false;
    wagonController::isDragUp = true;
    wagonController::DelayDraged = false;
    // The target was fetched before this, so it can still be destroyed below although the hook has
    // let go of it.
    Hook::clear();
    if (Hook::Instance != nullptr) Hook::Instance->setSprite(false);
    Hook::setIsTrigger(false);
    world.destroy(&gameObject());
    world.destroy(&target);
}

namespace {
const engine::ComponentRegistration<BoomController> registration("BoomController");
} // namespace
