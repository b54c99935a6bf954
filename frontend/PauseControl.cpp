/*
 * Opens and closes the pause popup and carries out its buttons. Show and CloseClick mirror each
 * other: both change GamePlayControl::paused and the shared mask and start a zoom, and closing
 * also tells the session to go on. Leaving for the menu skips the zoom and instead undoes the
 * level's money and level number before it loads a scene. The music and sound states belong to
 * SettingControl; this popup only passes it the icons to switch.
 */
#include "frontend/PauseControl.h"

#include "audio/AudioManager.h"
#include "config/GameConfig.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "frontend/PopupZoom.h"
#include "frontend/PopupsControl.h"
#include "frontend/SettingControl.h"
#include "profile/Player.h"
#include "round/GamePlayControl.h"
#include "round/wagonController.h"

void PauseControl::declareFields(engine::Fields& fields)
{
    fields("mask", mask)("sprMusicOn", sprMusicOn)("sprMusicOff", sprMusicOff)("sprSoundOn", sprSoundOn)(
        "sprSoundOff", sprSoundOff)("obj", obj);
}

void PauseControl::Start()
{
    if (obj) obj->transform().setLocalScale(glm::vec3(0.0f));
}

void PauseControl::Show()
{
    gameObject().setActive(true);
    PopupsControl::SetSharedMask(true);
    GamePlayControl::paused = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundTimeUpStop();
    if (wagonController::Instance != nullptr) wagonController::Instance->setAnimationMan(0);
    GamePlayControl::setSceneAnimation("Dark_Wizard", false);
    // The icons are set on each opening, since the settings may have changed since the last one.
    SettingControl::showSwitch(sprMusicOn, sprMusicOff, SettingControl::musicOn());
    SettingControl::showSwitch(sprSoundOn, sprSoundOff, SettingControl::soundOn());
    effectZoomOut(GameConfig::TimeShowOrHidePopup);
}

void PauseControl::CloseClick()
{
    GamePlayControl::paused = false;
    PopupsControl::SetSharedMask(false);
    effectZoomIn(GameConfig::TimeShowOrHidePopup);
    // Without a session the popup still closes and the paused flag is still cleared.
    if (GamePlayControl* session = GamePlayControl::Instance()) session->BackToGame();
}

void PauseControl::btMainMenuClick()
{
    gameObject().setActive(false);
    GamePlayControl* session = GamePlayControl::Instance();
    // Both money values go back to what the level started with, so its takings are lost. Without a
    // session ScoreNew just takes the value of Score.
    Player::Score = Player::ScoreNew = session ? session->scoreStart : Player::Score;
    Player::SetScore();
    // Not stored: the stored level still names the last level won.
    Player::LevelCurent -= 1;
    // Leaving level 4 gives 3 here and goes to the main menu. Leaving level 1 gives 0, which is no
    // level to play, so it is set back to 1 and the target screen opens directly.
    if (Player::LevelCurent != 0) {
        gameObject().world().loadScene("NewMainMenu");
    } else {
        Player::LevelCurent = 1;
        gameObject().world().loadScene("Target");
    }
    PopupsControl::SetSharedMask(false);
}

void PauseControl::btMusicClick() { SettingControl::switchMusic(sprMusicOn, sprMusicOff); }
void PauseControl::btSoundClick() { SettingControl::switchSound(sprSoundOn, sprSoundOff); }

void PauseControl::effectZoomOut(float _time)
{
    // Starts each opening from nothing, even if an earlier close had not finished shrinking the
    // body.
    if (obj) obj->transform().setLocalScale(glm::vec3(0.0f));
    PopupZoom::open(mask.get(), obj.get(), PopupZoom::white, _time);
}

void PauseControl::effectZoomIn(float _time)
{
    PopupZoom::close(gameObject(), mask.get(), obj.get(), PopupZoom::white, _time, false);
}

namespace {
const engine::ComponentRegistration<PauseControl> registration("PauseControl",
                                                               {{"CloseClick", &PauseControl::CloseClick},
                                                                {"btMainMenuClick", &PauseControl::btMainMenuClick},
                                                                {"btMusicClick", &PauseControl::btMusicClick},
                                                                {"btSoundClick", &PauseControl::btSoundClick},
                                                                {"ChangeSound", &PauseControl::ChangeSound},
                                                                {"ChangeMusic", &PauseControl::ChangeMusic}});
} // namespace
