/*
 * Flies a bat in passes between two edges, with a rest before each. Awake() picks the first height
 * and rest, Start() puts the bat at a random edge, and Update() counts the rest down, moves the
 * bat and calls standAt() at an edge to prepare the next pass. Movement depends on the animator's
 * "isFly", so a bat without an animator stays put.
 */
#include "inhabitants/BatController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "inhabitants/InstanceItem.h"
#include "round/GamePlayControl.h"

namespace {
constexpr float kEdge = 4.5f;
// In the menu the bats turn back before the buttons.
constexpr float kMenuEdge = -0.71f;
constexpr float kLowest = -1.4f;
constexpr float kHighest = 0.5f;
} // namespace

void BatController::declareFields(engine::Fields& fields)
{
    fields("axit_y_bat", axit_y_bat)("delay", delay)("animator", animator);
}

float BatController::passHeight() { return engine::Random::range(kLowest, kHighest); }

void BatController::Awake()
{
    animator = gameObject().getComponent<engine::Animator>();
    axit_y_bat = passHeight();
    // Whole seconds, from 2 to 9, as the integer range leaves out its upper bound.
    delay = static_cast<float>(engine::Random::range(2, 10));
    if (InstanceItem::isSnow && gameObject().compareTag("diamond")) freeze();
}

// Snow Magic: the diamond bat stays where it is, inside its ice.
void BatController::freeze()
{
    engine::World& world = gameObject().world();
    world.instantiate("items/ice", transform().position(), glm::quat(1, 0, 0, 0), &transform());
    if (animator) animator->setEnabled(false);
    // Removes this behaviour only; the bat's object stays in the world with its ice.
    world.destroy(this);
}

void BatController::Start()
{
    // A bat that doesn't fly keeps the place the scene gave it.
    if (!flies()) return;
    if (engine::Random::range(0, 2) == 0) {
        // At the left edge the bat must be turned, so that its own left points into the play area.
        transform().setRotation(engine::quatFromEuler({0, 180, 0}));
        transform().setPosition({-kEdge, axit_y_bat, 0});
    } else {
        transform().setPosition({kEdge, axit_y_bat, 0});
    }
}

void BatController::setAnimation(bool fly)
{
    if (animator) animator->SetBool("isFly", fly);
}

bool BatController::flies() const { return animator && animator->GetBool("isFly"); }

void BatController::Update()
{
    if (GamePlayControl::paused || !flies()) return;
    const float dt = engine::Time::deltaTime();
    if (delay > 0) {
        delay -= dt;
        return;
    }
    // One unit a second along its own left, so a full crossing of 9 units takes 9 seconds.
    transform().translate({-dt, 0, 0}, engine::Space::Self);
    const float x = transform().position().x;
    // Bats rest 4 to 9 seconds on the right, but 4 or 5 at the left or menu edge. Each is set
    // exactly on the edge facing inwards, so the next step takes it off the edge and the test
    // doesn't fire again.
    if (x >= kEdge) standAt(kEdge, false, 4, 10);
    // Also catches a bat that began at the far left: its first flying frame in the menu moves it
    // here.
    if (gameObject().world().sceneIsLoaded("Menu") && x <= kMenuEdge) standAt(kMenuEdge, true, 4, 6);
    if (x <= -kEdge) standAt(-kEdge, true, 4, 6);
}

// The end of a pass: a rest of minRest up to maxRest - 1 whole seconds, then back the other way.
void BatController::standAt(float x, bool turned, int minRest, int maxRest)
{
    axit_y_bat = passHeight();
    transform().setPosition({x, axit_y_bat, 0});
    transform().setRotation(turned ? engine::quatFromEuler({0, 180, 0}) : glm::quat(1, 0, 0, 0));
    delay = static_cast<float>(engine::Random::range(minRest, maxRest));
}

namespace {
const engine::ComponentRegistration<BatController> registration("BatController");
} // namespace
