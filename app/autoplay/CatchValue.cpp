#include "app/autoplay/CatchValue.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "inhabitants/InstanceItem.h"
#include "round/GamePlayControl.h"
#include "round/Hook.h"
#include "round/StarForGold.h"

#include <string>

namespace {
constexpr float kEmptyHookSpeed = 3.5f;

int nuggetMoney(const engine::GameObject& object)
{
    const auto* star = object.getComponent<StarForGold>();
    return star != nullptr ? star->getMoney() : 0;
}
} // namespace

int CatchValue::worth(const engine::GameObject& object)
{
    const std::string& tag = object.tag();
    const std::string& name = object.name();
    if (tag == "small-stone") return InstanceItem::isStone ? 30 : 10;
    if (tag == "big-stone") return InstanceItem::isStone ? 60 : 20;
    if (tag == "small-gold_DW") return 100;
    if (tag == "small-gold" || tag == "normal-gold" || tag == "big-gold") return nuggetMoney(object);
    if (tag == "diamond") {
        if (name == "gem2" || name == "gem_love") return 800;
        const int gem = InstanceItem::isDiamond ? 900 : 600;
        return name == "bat_diamond" ? gem + 2 : gem;
    }
    if (tag == "mystery-bag") return bagWorth;
    if (tag == "money2") return 2;
    if (name == "QuyBeo") return 20;
    return 0;
}

float CatchValue::reelSpeed(const engine::GameObject& object)
{
    const std::string& tag = object.tag();
    float speed = kEmptyHookSpeed;
    if (tag == "big-stone") speed = InstanceItem::isSpinach ? 0.5f : 0.25f;
    else if (tag == "small-stone") speed = 0.35f;
    else if (tag == "big-gold") speed = 0.55f;
    else if (tag == "normal-gold" || object.name() == "angelItem") speed = 0.85f;
    else if (tag == "small-gold" || tag == "small-gold_DW") speed = 1.2f;
    else if (tag == "diamond") speed = 2.5f;
    else if (tag == "mystery-bag") speed = 2.0f;
    if (!InstanceItem::isSpinach) return speed;
    return speed == kEmptyHookSpeed ? speed * 2 : speed * 3;
}

bool CatchValue::isHazard(const engine::GameObject& object)
{
    const std::string& name = object.name();
    return name == "boom" || name == "bat_bom" || name == "quy_nam_cham" || name == "Dark_Wizard" ||
           name == "Dark_WizardLeft";
}

bool CatchValue::isOnHook(const engine::GameObject& object)
{
    for (const engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
        if (t->gameObject().getComponent<Hook>() != nullptr) return true;
    }
    return false;
}

bool CatchValue::isCatchable(const engine::GameObject& object)
{
    for (const char* tag : GamePlayControl::catchableTags) {
        if (object.tag() == tag) return true;
    }
    return false;
}

long CatchValue::leftInGround(const engine::World& world)
{
    long total = 0;
    for (engine::GameObject* o : world.activeObjects()) {
        if (isCatchable(*o) && !isOnHook(*o)) total += worth(*o);
    }
    return total;
}
