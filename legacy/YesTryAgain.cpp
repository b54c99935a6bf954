/*
 * Checks the stored gems, takes the price, resets the money and leaves for the next scene.
 */
#include "legacy/YesTryAgain.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "legacy/MenuController.h"
#include "legacy/TimeScript.h"
#include "profile/Player.h"

void YesTryAgain::OnMouseDown()
{
    // Exactly 2 gems are enough; only a smaller amount turns back here.
    if (engine::PlayerPrefs::GetInt("Diamond") < price) {
        TimeScript::questionGoMenu = false;
        return;
    }
    MenuController::setKimCuong(-price);
    engine::Log::line("legacy gems: " + std::to_string(MenuController::getKimCuong));
    // Both money counters take the value GetScore returns, so neither keeps what the lost round
    // added.
    Player::Score = Player::GetScore();
    Player::ScoreNew = Player::Score;
    closePopup();
    gameObject().world().loadScene(Player::LevelCurent != 0 ? "NewMainMenu" : "Target");
}

namespace {
const engine::ComponentRegistration<YesTryAgain> registration("YesTryAgain");
} // namespace
