#include "legacy/YesQuitGame.h"

#include "app/session/Startup.h"
#include "engine/core/ComponentRegistry.h"
#include "legacy/MenuController.h"

void YesQuitGame::Update()
{
    if (backOnNoSide()) no();
}

void YesQuitGame::OnMouseDown()
{
    if (isYes()) Startup::quit();
    else no();
}

void YesQuitGame::no()
{
    closePopup();
    MenuController::exitGame = false;
}

namespace {
const engine::ComponentRegistration<YesQuitGame> registration("YesQuitGame");
} // namespace
