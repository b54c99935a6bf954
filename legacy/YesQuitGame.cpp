/*
 * Splits a press between the two buttons: yes calls the installed quit hook, no closes the popup
 * and clears the menu's exit flag.
 */
#include "legacy/YesQuitGame.h"

#include "engine/core/ComponentRegistry.h"
#include "legacy/MenuController.h"

void YesQuitGame::Update()
{
    if (backOnNoSide()) no();
}

void YesQuitGame::OnMouseDown()
{
    if (!isYes()) no();
    else if (quitGame()) quitGame()();
}

std::function<void()>& YesQuitGame::quitGame()
{
    // Built on first use, so it can be installed at any time; while it is empty, yes does nothing.
    static std::function<void()> hook;
    return hook;
}

void YesQuitGame::no()
{
    closePopup();
    MenuController::exitGame = false;
}

namespace {
const engine::ComponentRegistration<YesQuitGame> registration("YesQuitGame");
} // namespace
