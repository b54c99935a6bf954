/*
 * Starts the way back from pause on a press, unless the go-to-menu question is up. It clears the
 * board's stop flag and sets both characters' animations, leaving the round's time untouched.
 */
#include "legacy/BackToGame.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "legacy/MenuPauseScript.h"
#include "legacy/TimeScript.h"
#include "round/GamePlayControl.h"
#include "round/Hook.h"
#include "round/wagonController.h"

namespace {
// Climbs the parents first, so the button reaches the board it sits in. The world search covers a
// button placed elsewhere and may return null, which the caller checks.
MenuPauseScript* boardOf(const engine::GameObject& button)
{
    for (engine::Transform* t = button.transform().parent(); t != nullptr; t = t->parent()) {
        if (auto* board = t->gameObject().getComponent<MenuPauseScript>()) return board;
    }
    return button.world().findObjectOfType<MenuPauseScript>();
}
} // namespace

void BackToGame::OnMouseDown()
{
    if (TimeScript::questionGoMenu) return;
    if (TimeScript::Instance != nullptr && TimeScript::Instance->getTime() <= TimeScript::warningSeconds) {
        if (AudioManager* audio = AudioManager::Instance()) audio->SoundTimeUpPlay();
    }
    if (MenuPauseScript* board = boardOf(gameObject())) board->stop = false;
    if (wagonController::Instance != nullptr) wagonController::Instance->setAnimationMan(Hook::checkDrag);
    GamePlayControl::setSceneAnimation("Dark_Wizard", true);
}

namespace {
const engine::ComponentRegistration<BackToGame> registration("BackToGame");
} // namespace
