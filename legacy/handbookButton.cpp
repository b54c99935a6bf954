/*
 * Opens the handbook on a press and ignores the pointer while the shop's handbook flag is set.
 */
#include "legacy/handbookButton.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "legacy/shopScript.h"

void handbookButton::OnMouseEnter()
{
    if (!shopScript::handbook) LegacyButton::OnMouseEnter();
}

void handbookButton::OnMouseExit()
{
    if (!shopScript::handbook) LegacyButton::OnMouseExit();
}

void handbookButton::OnMouseDown()
{
    if (shopScript::handbook) return;
    AudioManager::PlayClick();
    gameObject().world().instantiate("handbook", glm::vec3(0.0f));
    // Keeps a second press from opening another handbook; the flag must be cleared on closing, or
    // this button stays dead.
    shopScript::handbook = true;
}

namespace {
const engine::ComponentRegistration<handbookButton> registration("handbookButton");
} // namespace
