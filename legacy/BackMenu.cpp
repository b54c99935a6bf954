/*
 * Answers a two-button question from whichever button was pressed, or from the back key on the no
 * side. Both answers clear TimeScript::questionGoMenu, which other buttons test before acting on a
 * press. Only the no side shows the magnet again, because yes loads another scene.
 */
#include "legacy/BackMenu.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "legacy/SceneObjects.h"
#include "legacy/TimeScript.h"
#include "profile/Player.h"

void BackMenu::Awake()
{
    if (engine::GameObject* magnet = gameObject().world().find("magnet")) magnet->setActive(false);
}

void BackMenu::Update()
{
    if (backOnNoSide()) no();
}

void BackMenu::OnMouseDown()
{
    if (isYes()) yes();
    else no();
}

void BackMenu::yes()
{
    engine::World& world = gameObject().world();
    // Time above zero means the round is still running; without a TimeScript there is no level to
    // give back. Leaving level 5 early stores 4.
    const bool roundRunning = TimeScript::Instance != nullptr && TimeScript::Instance->getTime() > 0;
    if (!world.sceneIsLoaded("Shop") && roundRunning) {
        // The round was not finished: it does not count.
        Player::LevelCurent -= 1;
        engine::PlayerPrefs::SetInt("Level", Player::LevelCurent);
        engine::PlayerPrefs::Save();
    }
    TimeScript::questionGoMenu = false;
    world.loadScene("Menu");
}

void BackMenu::no()
{
    TimeScript::questionGoMenu = false;
    SceneObjects::setActive(gameObject().world(), "magnet", true);
    closePopup();
}

namespace {
const engine::ComponentRegistration<BackMenu> registration("BackMenu");
} // namespace
