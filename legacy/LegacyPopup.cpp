#include "legacy/LegacyPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

// The world lists components in creation order, so the last one is the popup opened last.
const LegacyPopup* LegacyPopup::newest(const engine::World& world)
{
    const std::vector<LegacyPopup*> open = world.findObjectsOfType<LegacyPopup>();
    return open.empty() ? nullptr : open.back();
}

const LegacyPopup* LegacyPopup::holding(const engine::GameObject& within)
{
    for (const engine::Transform* t = &within.transform(); t != nullptr; t = t->parent()) {
        if (const auto* popup = t->gameObject().getComponent<LegacyPopup>()) return popup;
    }
    return nullptr;
}

bool LegacyPopup::anyOpen(const engine::World& world) { return newest(world) != nullptr; }

// A popup closed earlier in this frame has already left the world's list; the claim keeps the
// screen behind it from answering the same press.
bool LegacyPopup::takeBackFor(const engine::GameObject& within)
{
    if (!engine::Input::backPressed()) return false;
    const LegacyPopup* popup = holding(within);
    if (popup != newest(within.world())) return false;
    return engine::Input::takeBack();
}

bool LegacyPopup::takeBackForScreen(const engine::World& world)
{
    return engine::Input::backPressed() && !anyOpen(world) && engine::Input::takeBack();
}

namespace {
const engine::ComponentRegistration<LegacyPopup> registration("LegacyPopup");
} // namespace
