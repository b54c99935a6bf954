/*
 * Hides the gem counter when the page wakes and closes the page on a press or the back key.
 */
#include "legacy/closeInfo.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "legacy/SceneObjects.h"

void closeInfo::Awake() { SceneObjects::showGemCounter(gameObject().world(), false); }

void closeInfo::Update()
{
    if (takeBack()) close();
}

void closeInfo::OnMouseDown() { close(); }

void closeInfo::close()
{
    // Undoes what Awake did; closing the page without this would leave the counter hidden.
    SceneObjects::showGemCounter(gameObject().world(), true);
    closePopup();
}

namespace {
const engine::ComponentRegistration<closeInfo> registration("closeInfo");
} // namespace
