/*
 * Prices level objects from the current CatchCatalogue, which is asked by name for what the hook
 * grabs and by tag for what the cart pays. AutoPlayer scores throws with worth(), reelSpeed() and
 * isHazard(), while leftInGround() sums worth() for the decision to continue. Nothing is stored
 * here, so each answer reflects the catalogue and the object at the time of the call.
 */
#include "app/autoplay/CatchValue.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "inhabitants/InstanceItem.h"
#include "round/CatchCatalogue.h"
#include "round/Hook.h"
#include "round/StarForGold.h"

#include <string>

namespace {
int nuggetMoney(const engine::GameObject& object)
{
    const auto* star = object.getComponent<StarForGold>();
    return star != nullptr ? star->getMoney() : 0;
}

// Whatever the hook would carry up with this object: what its name grabs, else what its tag is
// valued as.
CatchCatalogue::Flag carriedFlag(const CatchCatalogue& catalogue, const engine::GameObject& object)
{
    if (const CatchCatalogue::Catch* c = catalogue.catchNamed(object.name())) return c->flag;
    if (const CatchCatalogue::Value* v = catalogue.valueOfTag(object.tag())) return v->flag;
    return CatchCatalogue::Flag::none;
}
} // namespace

int CatchValue::bagWorth()
{
    const CatchCatalogue& catalogue = CatchCatalogue::current();
    // Whole-number division drops a half: 50 to 225 gives 137.
    return (catalogue.bagMoneyFrom + catalogue.bagMoneyTo) / 2;
}

int CatchValue::worth(const engine::GameObject& object)
{
    const CatchCatalogue& catalogue = CatchCatalogue::current();
    const CatchCatalogue::Catch* byName = catalogue.catchNamed(object.name());
    const CatchCatalogue::Value* byTag = catalogue.valueOfTag(object.tag());
    // Without a valued tag only the name's own money counts, and an object known by neither is
    // worth 0.
    if (byTag == nullptr) return byName != nullptr ? byName->money.value_or(0) : 0;
    if (byTag->kind == CatchCatalogue::Money::bag) return bagWorth();
    const int grabbed = byName != nullptr ? byName->grabMoney : 0;
    // Money paid for the tag and money paid at the grab add up: 100 and 20 give 120. If moneyFor()
    // has no amount, the grab money alone remains.
    return byTag->moneyFor(byName, nuggetMoney(object)).value_or(0) + grabbed;
}

float CatchValue::reelSpeed(const engine::GameObject& object)
{
    const CatchCatalogue& catalogue = CatchCatalogue::current();
    const CatchCatalogue::Flag carried = carriedFlag(catalogue, object);
    // Asks for the speed as if this object were the hook's only load, with the spinach effect as
    // it stands now.
    return catalogue.reelSpeed([carried](CatchCatalogue::Flag f) { return f == carried; }, InstanceItem::isSpinach);
}

bool CatchValue::isHazard(const engine::GameObject& object)
{
    const CatchCatalogue::Contact* contact = CatchCatalogue::current().contactWith(object.name());
    // An object whose name has no contact entry is no hazard, nor is one the hook passes through.
    return contact != nullptr && *contact != CatchCatalogue::Contact::passes;
}

bool CatchValue::isOnHook(const engine::GameObject& object)
{
    // Starts at the parent, so the hook itself doesn't count as hanging on the hook.
    for (const engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
        if (t->gameObject().getComponent<Hook>() != nullptr) return true;
    }
    return false;
}

bool CatchValue::isCatchable(const engine::GameObject& object)
{
    return CatchCatalogue::current().valueOfTag(object.tag()) != nullptr;
}

long CatchValue::leftInGround(const engine::World& world)
{
    long total = 0;
    for (engine::GameObject* o : world.activeObjects()) {
        // A catch already being reeled in is left out, since it is no longer in the ground.
        if (isCatchable(*o) && !isOnHook(*o)) total += worth(*o);
    }
    return total;
}
