#include "inhabitants/ItemManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/StaticFields.h"
#include "inhabitants/InstanceItem.h"

int ItemManager::num = 0;

void ItemManager::OnDestroy() { InstanceItem::resetItem(); }

namespace {
const engine::ComponentRegistration<ItemManager> registration("ItemManager");
const engine::StaticFieldRegistration statics{{"ItemManager.num", &ItemManager::num}};
} // namespace
