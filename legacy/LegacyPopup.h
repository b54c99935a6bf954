#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

// Marks the root of a legacy popup. The legacy screens draw their immediate-mode buttons over
// every sprite, so they stand down while a popup is open; and the back key goes to the newest
// open popup alone, so one press closes one popup and opens nothing behind it.
class LegacyPopup : public engine::Component {
public:
    // Some popup is open in the world.
    static bool anyOpen(const engine::World& world);
    // Claims this frame's back key for the popup holding `within`, when that popup is the
    // newest one open. A button outside any popup gets it only while none is open.
    static bool takeBackFor(const engine::GameObject& within);
    // Claims this frame's back key for the screen itself, when no popup is open to take it.
    static bool takeBackForScreen(const engine::World& world);

private:
    static const LegacyPopup* newest(const engine::World& world);
    static const LegacyPopup* holding(const engine::GameObject& within);
};
