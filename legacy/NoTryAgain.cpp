/*
 * Gives up a lost level by putting level, score and dynamite back to the checkpoint, in memory and
 * in the store, before the next scene loads and reads them. The back key only closes the question
 * and clears its flag.
 */
#include "legacy/NoTryAgain.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "inhabitants/ItemManager.h"
#include "legacy/TimeScript.h"
#include "profile/Player.h"

using engine::PlayerPrefs;

// Integer division drops the remainder: 12 / 5 is 2, which gives 9, and 3 / 5 is 0, which gives
// the start.
int NoTryAgain::checkpointOf(int level)
{
    const int fifth = level / 5;
    return fifth == 0 ? 0 : 5 * fifth - 1;
}

void NoTryAgain::Update()
{
    if (!takeBack()) return;
    TimeScript::questionTryAgain = false;
    closePopup();
}

void NoTryAgain::OnMouseDown()
{
    const int level = checkpointOf(Player::LevelCurent);
    Player::LevelCurent = level;
    if (level == 0) {
        Player::Score = 0;
        ItemManager::num = 0;
    } else {
        // ShopPlayToGame writes these keys under the same level numbers.
        Player::Score = PlayerPrefs::GetInt("MocScore" + std::to_string(level));
        ItemManager::num = PlayerPrefs::GetInt("NumBoom" + std::to_string(level));
    }
    Player::ScoreNew = Player::Score;
    Player::SetScore();
    PlayerPrefs::SetInt("Level", level);
    PlayerPrefs::SetInt("NumBoom", ItemManager::num);
    PlayerPrefs::Save();
    gameObject().world().loadScene(level == 0 ? "Target" : "Shop");
}

namespace {
const engine::ComponentRegistration<NoTryAgain> registration("NoTryAgain");
} // namespace
