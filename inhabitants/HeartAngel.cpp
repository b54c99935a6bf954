#include "inhabitants/HeartAngel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "inhabitants/angelZoomController.h"
#include "inhabitants/tip.h"
#include "round/GamePlayControl.h"

namespace {
constexpr float kSpeed = 3.0f;
const glm::vec3 kTipOffset{-1.5f, 0.6f, 0};
} // namespace

void HeartAngel::declareFields(engine::Fields& fields)
{
    fields("isDrag", isDrag)("thienthan", thienthan)("tipTraiTim", tipTraiTim);
}

void HeartAngel::flyToAngel(engine::GameObject& carried)
{
    engine::World& world = carried.world();
    engine::GameObject* copy = world.instantiate(carried, carried.transform().position(), carried.transform().rotation());
    if (copy == nullptr) return;
    // It only has to meet the angel, never the hook or the ground.
    if (auto* collider = copy->getComponent<engine::Collider2D>()) collider->setTrigger(true);
    HeartAngel* heart = copy->getComponent<HeartAngel>();
    if (heart == nullptr) heart = copy->addComponent<HeartAngel>();
    heart->isDrag = true;
    heart->thienthan = world.find("thienthan");
    world.awaken(*copy);
}

void HeartAngel::Start()
{
    tipTraiTim = tip::showOnce("tipTraiTim", "tipTraiTim", transform().position() + kTipOffset);
    tip::pauseFor(tipTraiTim.get());
}

void HeartAngel::Update()
{
    if (!isDrag || !findAngel()) return;
    const glm::vec3 p = transform().position();
    transform().setPosition(engine::lerp(p, thienthan->transform().position(), kSpeed * engine::Time::deltaTime()));
}

// Without an angel the heart has nowhere to go: it waits while the angel is still making its
// entrance and is lost otherwise, so it never hangs about in the play.
bool HeartAngel::findAngel()
{
    if (thienthan) return true;
    engine::World& world = gameObject().world();
    thienthan = world.find("thienthan");
    if (thienthan) return true;
    if (world.findObjectOfType<angelZoomController>() == nullptr) world.destroy(&gameObject());
    return false;
}

namespace {
const engine::ComponentRegistration<HeartAngel> registration("HeartAngel");
}
