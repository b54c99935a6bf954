/*
 * Runs the main menu from entry to the start of a level. Start reloads progress from the store,
 * then fills the labels and shows the shop. Button presses start a level, ask for a reward video
 * or open popups. Update collects what arrives between frames: a finished reward video, the back
 * key and the end of the quit question. Money, gems and level numbers live in Player's static
 * members, shared with the levels and the stamina timer, which reaches the labels through
 * callbacks registered here.
 */
#include "frontend/MainMenuControl.h"

#include "audio/AudioManager.h"
#include "config/GameConfig.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "frame/GameControl.h"
#include "frontend/AchievementControl.h"
#include "frontend/HandBookControl.h"
#include "frontend/LegacyScreens.h"
#include "frontend/MainMenuView.h"
#include "frontend/PlusStaminaControl.h"
#include "frontend/PopupsControl.h"
#include "frontend/RewardedGrant.h"
#include "frontend/SettingControl.h"
#include "frontend/ShopIapControl.h"
#include "frontend/ShopItemControl.h"
#include "inhabitants/ItemManager.h"
#include "profile/Player.h"
#include "round/GamePlayControl.h"

using engine::PlayerPrefs;

void MainMenuControl::declareFields(engine::Fields& fields)
{
    fields("mainMenuView", mainMenuView)("shopItemControl", shopItemControl)("LoadHandBook", LoadHandBook)(
        "AdsRewardedReward", AdsRewardedReward)("AdsRewardedClosed", AdsRewardedClosed);
}

// Asked every frame by the stamina timer, so other scenes are not searched for a menu.
MainMenuView* MainMenuControl::View()
{
    // Tests for a world first, since the scene question goes to the current one. A loaded menu
    // without a view also gives null.
    if (!engine::World::exists() || !engine::World::current().sceneIsLoaded(sceneName)) return nullptr;
    MainMenuControl* menu = Instance();
    return menu != nullptr ? menu->mainMenuView.get() : nullptr;
}

void MainMenuControl::Start()
{
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->StopAllSound();
        audio->MusicMenuPlay();
    }
    // Levels started from here are the current front end's, whatever screens came before.
    *LegacyScreens::installed().inLegacyFrontEnd = false;
    // Progress is reloaded ahead of LoadInfoPlayer, so the labels show the stored money instead of
    // what the last level left in memory.
    loadProgress();
    if (PopupsControl* host = PopupsControl::Instance()) host->GetCameraCanvas();
    if (PlayerPrefs::HasKey(GameConfig::KeyPrefScoreHighest, engine::PrefType::Float)) {
        Player::ScoreHighest = Player::GetScoreHighest();
    } else {
        Player::ScoreHighest = 0;
        Player::SetScoreHighest();
    }
    LoadInfoPlayer();
    if (shopItemControl) shopItemControl->Show();
}

// Whatever a level changed in memory without storing it (a lost level's takings, its
// advanced level number) is dropped here.
void MainMenuControl::loadProgress()
{
    engine::Log::line("Player.LevelCurent1 " + std::to_string(Player::LevelCurent));
    Player::LevelCurent = Player::GetLevelCurent();
    engine::Log::line("Player.LevelCurent2 " + std::to_string(Player::LevelCurent));
    Player::Score = Player::GetScore();
    // The level credits caught money by raising Score to ScoreNew, so a difference left here would
    // be paid out in the next level.
    Player::ScoreNew = Player::Score;
    ItemManager::num = PlayerPrefs::GetInt("NumBoom");
    if (PlayerPrefs::HasKey(GameConfig::KeyPrefLevelHighest, engine::PrefType::Int)) {
        Player::LevelHighest = Player::GetLevelHighest();
    } else {
        Player::LevelHighest = 0;
        Player::SetLevelHighest();
    }
}

void MainMenuControl::LoadInfoPlayer()
{
    if (!mainMenuView) return;
    mainMenuView->SetTxtDiamond(Player::Diamond);
    mainMenuView->SetTxtStamina(Player::Stamina());
    mainMenuView->SetTxtScore(Player::Score);
}

// Takes the number of the level about to be played, which is one more than LevelCurent while the
// menu is open.
bool MainMenuControl::CanStartLevel(int level)
{
    if (GamePlayControl::LayoutReadable(level)) return true;
    PopupsControl::Toast("Level " + std::to_string(level) + " can't be played: its file is damaged");
    return false;
}

// Checks come before costs: an unreadable layout or empty stamina returns with nothing spent.
// After them stamina is taken and stored, the checkpoint is written while LevelCurent still names
// the previous level, and then the counter goes up and picks the scene.
void MainMenuControl::PlayGameClick()
{
    if (!CanStartLevel(Player::LevelCurent + 1)) {
        AudioManager::PlayClick();
        return;
    }
    if (Player::Stamina() <= 0) {
        // PlusStaminaClick plays the click itself, so this path adds none.
        PlusStaminaClick();
        return;
    }
    Player::Stamina(Player::Stamina() - 1);
    Player::SetStamina();
    // LevelCurent 0, 5 and 10 qualify: with 5 the values are kept under MocScore5 and NumBoom5
    // just before level 6 begins. Shop purchases have already been taken off the score.
    if (Player::LevelCurent % 5 == 0) storeCheckpoint(Player::LevelCurent);
    Player::LevelCurent += 1;
    if (shopItemControl) shopItemControl->SaveItemsBuy();
    AudioManager::PlayClick();
    gameObject().world().loadScene(IsChapterLevel(Player::LevelCurent) ? "Chap" : "Target");
}

void MainMenuControl::storeCheckpoint(int level)
{
    PlayerPrefs::SetInt("MocScore" + std::to_string(level), static_cast<int>(Player::Score));
    PlayerPrefs::SetInt("NumBoom" + std::to_string(level), ItemManager::num);
    PlayerPrefs::Save();
}

void MainMenuControl::PlusStaminaClick()
{
    AudioManager::PlayClick();
    if (PlusStaminaControl* popup = staminaPopup()) popup->Show();
}

// The stamina popup waits closed (inactive) in the menu scene until it is asked for.
PlusStaminaControl* MainMenuControl::staminaPopup() const
{
    // Objects are searched one by one, and the first live one with the component wins; destroyed
    // ones can still be in the list.
    for (const auto& object : gameObject().world().objects()) {
        if (object->destroyed()) continue;
        if (PlusStaminaControl* popup = object->getComponent<PlusStaminaControl>()) return popup;
    }
    engine::Log::line("main menu: the scene has no stamina popup");
    return nullptr;
}

void MainMenuControl::PlusDiamondClick()
{
    AudioManager::PlayClick();
    PopupsControl* host = PopupsControl::Instance();
    if (host != nullptr && host->_ShopIapControl) host->_ShopIapControl->Show();
}

void MainMenuControl::ShopClick() { PlusDiamondClick(); }

void MainMenuControl::SettingClick()
{
    AudioManager::PlayClick();
    PopupsControl* host = PopupsControl::Instance();
    if (host != nullptr && host->_SettingControl) host->_SettingControl->Show();
}

void MainMenuControl::AchievementClick()
{
    AudioManager::PlayClick();
    PopupsControl* host = PopupsControl::Instance();
    if (host != nullptr && host->_achievementControl) host->_achievementControl->Show();
}

void MainMenuControl::HandBookClick()
{
    AudioManager::PlayClick();
    PopupsControl* host = PopupsControl::Instance();
    if (host == nullptr) return;
    // LoadHandBook is still false at the first press, which makes Show build the list; it turns
    // true afterwards, so later presses reuse it. A press without a host leaves it false.
    if (host->_handBookControl) host->_handBookControl->Show(LoadHandBook);
    LoadHandBook = true;
}

void MainMenuControl::ViewVideoAdsClick()
{
    AudioManager::PlayClick();
    ShowRewardedVideo();
}

void MainMenuControl::ShowRewardedVideo()
{
    rewardedGrant_.ask([this] { HandleRewardVideo(); }, [this] { HandleRewardClosed(); });
}

// Runs on the advertising service's thread, so it leaves gems and labels alone and just raises an
// atomic flag; the grant itself happens in Update.
void MainMenuControl::HandleRewardVideo()
{
    engine::Log::line("[Checkpoint20190928]HandleRewardVideo Called!!!");
    AdsRewardedReward = true;
}

void MainMenuControl::HandleRewardClosed()
{
    engine::Log::line("[Checkpoint20190928]HandleRewardClosed event received");
    AdsRewardedClosed = true;
}

void MainMenuControl::Update()
{
    if (rewardedGrant_.take()) DoRewardVideo();
    if (engine::Input::backPressed()) askQuit();
    // askingQuit_ marks a question this menu opened. When the shared flag drops, the cover is
    // lifted once, and covers raised by others are left alone.
    if (askingQuit_ && !*LegacyScreens::installed().quitQuestionOpen) {
        askingQuit_ = false;
        PopupsControl::SetSharedMask(false);
    }
}

void MainMenuControl::askQuit()
{
    // The legacy menu's quit question, one at a time, and not over another popup.
    bool& questionOpen = *LegacyScreens::installed().quitQuestionOpen;
    if (questionOpen) return;
    PopupsControl* popups = PopupsControl::Instance();
    // Popups get their turn before the cover is looked at, so the back key can close one while
    // Mask is active.
    if (popups != nullptr && closeTopPopup(*popups)) return;
    // Any other cover (a message, a video) keeps the question away.
    if (popups != nullptr && popups->Mask && popups->Mask->activeSelf()) return;
    // Both flags go up before the question appears: the shared one blocks a second question, the
    // other tells Update to lift the cover later.
    questionOpen = true;
    askingQuit_ = true;
    // The cover keeps the menu's buttons from the pointer (and the focus) while it asks.
    PopupsControl::SetSharedMask(true);
    gameObject().world().instantiate("QuestionExitGame", glm::vec3(0.0f));
}

bool MainMenuControl::closeTopPopup(PopupsControl& popups)
{
    // The back key closes the popup on top, as its close button would; the gem shop can open
    // over the stamina one.
    const auto close = [](auto* popup) {
        if (popup == nullptr || !popup->gameObject().activeSelf()) return false;
        popup->CloseClick();
        return true;
    };
    // The chain stops at the first popup that closes, so one press closes one: with the gem shop
    // over the stamina popup, the shop goes first and the stamina popup at the next press.
    return close(popups._ShopIapControl.get()) || close(staminaPopup()) || close(popups._handBookControl.get()) ||
           close(popups._achievementControl.get()) || close(popups._SettingControl.get());
}

void MainMenuControl::DoRewardVideo()
{
    engine::Log::line("[Checkpoint20190928]DoRewardVideo Called!!!");
    Player::Diamond += 3;
    Player::SetDiamond();
    if (mainMenuView) mainMenuView->SetTxtDiamond(Player::Diamond);
}

namespace {
const engine::ComponentRegistration<MainMenuControl> registration(
    "MainMenuControl", {{"PlayGameClick", &MainMenuControl::PlayGameClick},
                        {"ViewVideoAdsClick", &MainMenuControl::ViewVideoAdsClick},
                        {"PlusStaminaClick", &MainMenuControl::PlusStaminaClick},
                        {"PlusDiamondClick", &MainMenuControl::PlusDiamondClick},
                        {"ShopClick", &MainMenuControl::ShopClick},
                        {"SettingClick", &MainMenuControl::SettingClick},
                        {"AchievementClick", &MainMenuControl::AchievementClick},
                        {"HandBookClick", &MainMenuControl::HandBookClick}});
// Filled in during static initialization, before a menu exists. Each callback therefore asks
// View() anew and does nothing while the menu is off screen.
const bool instanceRegistered = [] {
    // What the stamina timer changes shows while the menu is on screen.
    GameControl::display() = {
        [](int seconds) {
            if (MainMenuView* view = MainMenuControl::View()) view->SetTxtStaminaTime(seconds);
        },
        [](int stamina) {
            if (MainMenuView* view = MainMenuControl::View()) view->SetTxtStamina(stamina);
        },
        [](std::int64_t gems) {
            if (MainMenuView* view = MainMenuControl::View()) view->SetTxtDiamond(gems);
        },
    };
    engine::StaticFields::add("MainMenuControl._instance", MainMenuControl::instanceEntry());
    engine::StaticFields::addInstance("MainMenuControl",
                                      [] { return static_cast<engine::Component*>(MainMenuControl::Instance()); });
    return true;
}();
} // namespace
