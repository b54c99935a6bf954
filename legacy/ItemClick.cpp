/*
 * Turns the pressed icon's object name into the entry number that HandbookOpen draws.
 */
#include "legacy/ItemClick.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "legacy/HandbookOpen.h"
#include "legacy/TimeScript.h"

#include <map>

int ItemClick::entryOf(const std::string& iconName)
{
    // These numbers must match the order of kEntries in HandbookOpen.cpp; "diamond" is 4 in both.
    // "stone" and "gold" share entry 5.
    static const std::map<std::string, int> entries{
        {"lucky-flower", 1}, {"super-claw", 2}, {"clock", 3},     {"diamond", 4}, {"stone", 5},
        {"gold", 5},         {"spinack", 6},    {"magic-ice", 7}, {"magnet", 8},  {"bomb", 9},
    };
    auto it = entries.find(iconName);
    return it != entries.end() ? it->second : 0;
}

void ItemClick::OnMouseDown()
{
    if (TimeScript::questionGoMenu) return;
    AudioManager::PlayClick();
    // An unknown name still clicks but leaves the current entry showing.
    if (const int entry = entryOf(gameObject().name()); entry != 0) HandbookOpen::indexItemChoose = entry;
}

namespace {
const engine::ComponentRegistration<ItemClick> registration("ItemClick");
} // namespace
