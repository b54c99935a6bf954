/*
 * Writes MenuController::getKimCuong into the object's Text every frame, or an empty string while
 * isCoin is set; without a Text it does nothing.
 */
#include "legacy/KimCuong.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "legacy/MenuController.h"

void KimCuong::Start() { text = gameObject().getComponent<engine::Text>(); }

void KimCuong::Update()
{
    if (text) text->setText(MenuController::isCoin ? std::string() : std::to_string(MenuController::getKimCuong));
}

namespace {
const engine::ComponentRegistration<KimCuong> registration("KimCuong");
} // namespace
