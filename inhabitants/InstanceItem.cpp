#include "inhabitants/InstanceItem.h"

#include "engine/core/StaticFields.h"

bool InstanceItem::isStone = false;
bool InstanceItem::isClover = false;
bool InstanceItem::isBoom = false;
bool InstanceItem::isClock = false;
bool InstanceItem::isSpinach = false;
bool InstanceItem::isMagnet = false;
bool InstanceItem::isDiamond = false;
bool InstanceItem::isSnow = false;
bool InstanceItem::isSuperClawItem = false;

void InstanceItem::resetItem()
{
    isStone = false;
    isClover = false;
    isBoom = false;
    isClock = false;
    isSpinach = false;
    isMagnet = false;
    isDiamond = false;
    isSnow = false;
    isSuperClawItem = false;
}

namespace {
const engine::StaticFieldRegistration statics{
    {"InstanceItem.isStone", &InstanceItem::isStone},
    {"InstanceItem.isClover", &InstanceItem::isClover},
    {"InstanceItem.isBoom", &InstanceItem::isBoom},
    {"InstanceItem.isClock", &InstanceItem::isClock},
    {"InstanceItem.isSpinach", &InstanceItem::isSpinach},
    {"InstanceItem.isMagnet", &InstanceItem::isMagnet},
    {"InstanceItem.isDiamond", &InstanceItem::isDiamond},
    {"InstanceItem.isSnow", &InstanceItem::isSnow},
    {"InstanceItem.isSuperClawItem", &InstanceItem::isSuperClawItem},
};
} // namespace
