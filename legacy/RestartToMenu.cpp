/*
 * Serves both answers with one class, told apart by isYes. Yes clears the run in memory and in the
 * store before loading the scene, so neither copy can bring the old run back.
 */
#include "legacy/RestartToMenu.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "inhabitants/ItemManager.h"
#include "legacy/TimeScript.h"
#include "profile/Player.h"

void RestartToMenu::Update()
{
    // Both buttons run this Update, so the key is handled on the no side alone and the question
    // closes once.
    if (backOnNoSide()) no();
}

void RestartToMenu::OnMouseDown()
{
    if (!isYes()) {
        no();
        return;
    }
    Player::Score = 0;
    Player::ScoreNew = 0;
    Player::LevelCurent = 0;
    Player::SetScore();
    ItemManager::num = 0;
    engine::PlayerPrefs::SetInt("Level", 0);
    engine::PlayerPrefs::SetInt("NumBoom", 0);
    engine::PlayerPrefs::Save();
    gameObject().world().loadScene("Target");
}

void RestartToMenu::no()
{
    closePopup();
    TimeScript::questionGoMenu = false;
}

namespace {
const engine::ComponentRegistration<RestartToMenu> registration("RestartToMenu");
} // namespace
