/*
 * Takes the jar from the hook's touch to its removal. The first contact with the object named
 * "hook" plays sound and animation, switches the shared wagon and hook state to reeling in, drops
 * a gem and sets isBreak. From then on Update counts down the delay, waits for the animator and
 * destroys the jar.
 */
#include "inhabitants/Break.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "round/CatchCatalogue.h"
#include "round/Hook.h"
#include "round/wagonController.h"

#include <string>
#include <vector>

namespace {
// Long enough for the breaking animation to have left its resting state.
constexpr float kBreakDelay = 0.2f;
} // namespace

void Break::declareFields(engine::Fields& fields)
{
    fields("animation", animation)("delay", delay)("isBreak", isBreak);
}

void Break::Start()
{
    animation = gameObject().getComponent<engine::Animator>();
    isBreak = false;
}

void Break::OnTriggerEnter2D(engine::Collider2D& other)
{
    // With isBreak set, further touches while the jar is breaking are ignored, so it gives one gem
    // at most.
    if (other.gameObject().name() != "hook" || isBreak) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundGapHuPlay();
    if (animation) animation->Play("break");
    wagonController::isDragUp = true;
    wagonController::isDragDown = false;
    Hook::setIsTrigger(true);
    delay = kBreakDelay;
    isBreak = true;
    releaseGem();
}

void Break::releaseGem()
{
    // The jar's own name is its key in the catalogue; without an entry it breaks and drops
    // nothing.
    const std::vector<std::string>* gems = CatchCatalogue::current().jarHolds(gameObject().name());
    if (gems == nullptr) return;
    // The list must not be empty, and the index relies on range leaving out its upper bound: 3
    // gems give 0, 1 or 2.
    const std::string& gem = (*gems)[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(gems->size())))];
    engine::World& world = gameObject().world();
    if (engine::GameObject* released = world.instantiate("prefabs/" + gem, transform().position())) released->setName(gem);
}

void Break::Update()
{
    if (!isBreak) return;
    delay -= engine::Time::deltaTime();
    if (delay > 0) return;
    // Without an animator there is nothing to wait for.
    if (animation && animation->currentStateName() != "breakIdle") return;
    gameObject().world().destroy(&gameObject());
}

namespace {
const engine::ComponentRegistration<Break> registration("Break");
} // namespace
