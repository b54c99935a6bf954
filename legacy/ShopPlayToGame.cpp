/*
 * Leaves the shop for the next level, storing a checkpoint on the way when one is due. The pointer
 * handlers only swap the picture.
 */
#include "legacy/ShopPlayToGame.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "frontend/MainMenuControl.h"
#include "inhabitants/ItemManager.h"
#include "legacy/TimeScript.h"
#include "profile/Player.h"

using engine::PlayerPrefs;

void ShopPlayToGame::declareFields(engine::Fields& fields) { fields("Normal", Normal)("Hover", Hover); }

void ShopPlayToGame::OnMouseEnter() { engine::SpriteButton::show(gameObject(), Hover); }

void ShopPlayToGame::OnMouseExit() { engine::SpriteButton::show(gameObject(), Normal); }

void ShopPlayToGame::OnMouseDown()
{
    const int level = Player::LevelCurent;
    AudioManager::PlayClick();
    // Checked before anything is stored, so a level that cannot start leaves the old checkpoint as
    // it was.
    if (!MainMenuControl::CanStartLevel(TimeScript::LaidOutLevel(level))) return;
    // Levels 4, 9, 14 and so on pass, the same ones NoTryAgain::checkpointOf returns. The level
    // number in the key keeps each checkpoint apart, as in "MocScore4" and "NumBoom4".
    if (IsCheckpoint(level)) {
        const std::string suffix = std::to_string(level);
        PlayerPrefs::SetInt("MocScore" + suffix, static_cast<int>(Player::Score));
        PlayerPrefs::SetInt("NumBoom" + suffix, ItemManager::num);
        PlayerPrefs::Save();
    }
    gameObject().world().loadScene(MainMenuControl::IsChapterLevel(level) ? "Chap" : "Target");
}

namespace {
const engine::ComponentRegistration<ShopPlayToGame> registration("ShopPlayToGame");
} // namespace
