#include "legacy/closeInfo.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "legacy/SceneObjects.h"

namespace {
void showGemCounter(const engine::World& world, bool show)
{
    SceneObjects::setActive(world, "KimCuong", show);
    SceneObjects::setActive(world, "diamond", show);
}
} // namespace

void closeInfo::Awake() { showGemCounter(gameObject().world(), false); }

void closeInfo::Update()
{
    if (engine::Input::backPressed()) close();
}

void closeInfo::OnMouseDown() { close(); }

void closeInfo::close()
{
    showGemCounter(gameObject().world(), true);
    closePopup();
}

namespace {
const engine::ComponentRegistration<closeInfo> registration("closeInfo");
} // namespace
