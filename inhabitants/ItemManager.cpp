/*
 * Ties the level-start hook and the one-level flags to a component's life: waking runs the hook if
 * one is set, and destruction clears the flags.
 */
#include "inhabitants/ItemManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/StaticFields.h"
#include "engine/prefs/PlayerPrefs.h"
#include "inhabitants/InstanceItem.h"

int ItemManager::num = 0;

std::function<void()>& ItemManager::onLevelStart()
{
    // Function-local, so it already exists if another file sets the hook during static
    // initialisation.
    static std::function<void()> hook;
    return hook;
}

void ItemManager::addNum(int delta)
{
    num += delta;
    engine::PlayerPrefs::SetInt("NumBoom", num);
    engine::PlayerPrefs::Save();
}

void ItemManager::Awake()
{
    if (onLevelStart()) onLevelStart()();
}

void ItemManager::OnDestroy() { InstanceItem::resetItem(); }

namespace {
const engine::ComponentRegistration<ItemManager> registration("ItemManager");
const engine::StaticFieldRegistration statics{{"ItemManager.num", &ItemManager::num}};
} // namespace
