/*
 * Offers the ways on after a lost level: continue it for gems or a video, replay it for gems, or
 * give up and fall back to a checkpoint. Both kinds of continue meet in continueLevel, which
 * counts them in the preferences so that the price and the limit hold when the popup opens again.
 * Replay and give-up instead rewind the money and level in Player before they load a scene.
 * Wherever gems fall short, the gem shop opens and nothing is spent.
 */
#include "frontend/PopupLoseControl.h"

#include "audio/AudioManager.h"
#include "config/GameConfig.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/PopupZoom.h"
#include "frontend/PopupsControl.h"
#include "frontend/RewardedGrant.h"
#include "frontend/ShopIapControl.h"
#include "inhabitants/ItemManager.h"
#include "profile/Player.h"
#include "round/GamePlayControl.h"

#include <string>

using engine::PlayerPrefs;

namespace {
// Score and ScoreNew are set together, so no takings of the lost level remain in either.
void restoreMoney(std::int64_t money)
{
    Player::Score = Player::ScoreNew = money;
    Player::SetScore();
}
} // namespace

void PopupLoseControl::declareFields(engine::Fields& fields)
{
    fields("txtDiamond", txtDiamond)("txtDiamondSaveMe", txtDiamondSaveMe)("mask", mask)("btSaveMeDiamond", btSaveMeDiamond)(
        "btSaveMeVideoAds", btSaveMeVideoAds)("obj", obj)("count_save_me", count_save_me);
}

void PopupLoseControl::Start()
{
    if (obj) obj->transform().setLocalScale(glm::vec3(0.0f));
}

// The first continue costs 0 * 5 + 5 = 5 gems and the second 1 * 5 + 5 = 10.
int PopupLoseControl::continuePrice(int continuesUsed) { return continuesUsed * 5 + 5; }

// Gives the last checkpoint strictly below a positive level, or 0 if there is none. If
// checkpointEvery were 5, level 7 would give 5, level 10 also 5, and levels 3 and 5 would give 0.
// Level 0 stays 0.
int PopupLoseControl::checkpointOf(int level)
{
    const int rest = level % checkpointEvery;
    if (level > 0 && rest == 0) return level - checkpointEvery;
    return level - rest;
}

void PopupLoseControl::Show()
{
    // Read again on each opening; the buttons and the price below depend on this count.
    count_save_me = PlayerPrefs::GetInt(GameConfig::KeyPrefSaveMe);
    gameObject().setActive(true);
    if (txtDiamond) txtDiamond->setText(std::to_string(Player::Diamond));
    if (txtDiamondSaveMe) txtDiamondSaveMe->setText(std::to_string(continuePrice(count_save_me)));
    const bool canContinue = continueLeft();
    if (btSaveMeDiamond) btSaveMeDiamond->setActive(canContinue);
    // The video can pay only for the first continue; the second costs gems.
    if (btSaveMeVideoAds) btSaveMeVideoAds->setActive(canContinue && count_save_me == 0);
    PopupsControl::SetSharedMask(true);
    effectZoomOut(GameConfig::TimeShowOrHidePopup);
}

// --- continues ---

// Two continues a level, and none once nothing is left in the ground to play for.
bool PopupLoseControl::continueLeft() const
{
    const GamePlayControl* session = GamePlayControl::Instance();
    // Without a session only the count decides.
    return count_save_me < maxContinues && (session == nullptr || !session->levelCleared());
}

void PopupLoseControl::btSaveMeGem()
{
    AudioManager::PlayClick();
    // Checked again at the press, before any gems are taken, as the buttons were set when the
    // popup opened.
    if (!continueLeft()) return;
    // Worked out before continueLevel raises the count, so the player pays the price that was
    // shown.
    const int price = continuePrice(count_save_me);
    if (Player::Diamond < price) {
        openGemPopup();
        return;
    }
    // Takes the change in gems, not the new total, hence the minus sign.
    Player::SetDiamond(-price);
    continueLevel();
}

void PopupLoseControl::btWatchVideoAds()
{
    AudioManager::PlayClick();
    ShowRewardedVideoTime();
}

void PopupLoseControl::continueLevel()
{
    // The count is stored before play resumes, so the next loss in this level sees the higher
    // price.
    count_save_me += 1;
    PlayerPrefs::SetInt(GameConfig::KeyPrefSaveMe, count_save_me);
    PlayerPrefs::Save();
    if (GamePlayControl* session = GamePlayControl::Instance()) session->AddTimeAndContinue(continueSeconds);
    if (btSaveMeVideoAds) btSaveMeVideoAds->setActive(false);
    effectZoomIn(GameConfig::TimeShowOrHidePopup);
    PopupsControl::SetSharedMask(false);
}

void PopupLoseControl::ShowRewardedVideoTime()
{
    // The callbacks only raise flags; Update makes the actual grant through DoRewaredTime.
    rewardedGrant_.ask([this] { HandleRewardedTime(); }, [this] { HandleRewardedTimeClosed(); });
}

void PopupLoseControl::HandleRewardedTime()
{
    engine::Log::line("[Checkpoint20190928]HandleRewardedTime Called!!!");
    AdsRewardedReward = true;
}

void PopupLoseControl::HandleRewardedTimeClosed()
{
    engine::Log::line("[Checkpoint20190928]HandleRewardedTimeClosed event received");
    AdsRewardedClosed = true;
}

void PopupLoseControl::Update()
{
    if (rewardedGrant_.take()) DoRewaredTime();
}

// The video pays for the continue: no gems are spent.
void PopupLoseControl::DoRewaredTime() { continueLevel(); }

// --- leaving ---

void PopupLoseControl::btRetry()
{
    PopupsControl::SetSharedMask(false);
    AudioManager::PlayClick();
    if (Player::Diamond < replayGems) {
        openGemPopup();
        return;
    }
    Player::SetDiamond(-static_cast<int>(replayGems));
    GamePlayControl* session = GamePlayControl::Instance();
    // The replay starts with the money the level began with.
    restoreMoney(session ? session->scoreStart : Player::Score);
    // Not stored: the stored level still names the last level won.
    Player::LevelCurent -= 1;
    leaveToReplay();
}

void PopupLoseControl::leaveToReplay()
{
    // The caller has already lowered the level by one: a loss in level 6 arrives as 5 and goes to
    // the menu, a loss in level 1 arrives as 0 and restarts at the first target.
    if (Player::LevelCurent != 0) {
        gameObject().world().loadScene("NewMainMenu");
        return;
    }
    Player::LevelCurent = 1;
    gameObject().world().loadScene("Target");
}

void PopupLoseControl::btGiveUp()
{
    PopupsControl::SetSharedMask(false);
    AudioManager::PlayClick();
    const int checkpoint = checkpointOf(Player::LevelCurent);
    Player::LevelCurent = checkpoint;
    // The checkpoint itself is stored here, before the branch below may raise the level in memory
    // to 1.
    Player::SetLevelCurent();
    // Dynamite and money are read from keys that end in the checkpoint's number, such as
    // "NumBoom5" for checkpoint 5. At checkpoint 0 nothing is read and both start at 0.
    const int dynamite = checkpoint > 0 ? PlayerPrefs::GetInt("NumBoom" + std::to_string(checkpoint)) : 0;
    restoreMoney(checkpoint > 0 ? PlayerPrefs::GetInt("MocScore" + std::to_string(checkpoint)) : 0);
    PlayerPrefs::SetInt("NumBoom", dynamite);
    // The running count has to match the stored one, or the next level would start with the
    // dynamite of the lost one.
    ItemManager::num = dynamite;
    if (checkpoint > 0) {
        gameObject().world().loadScene("NewMainMenu");
    } else {
        // Level 1 again at once, without spending stamina; the store keeps 0.
        Player::LevelCurent = 1;
        gameObject().world().loadScene("Target");
    }
    // Both branches reach this, so the dynamite count set above is written out whichever scene
    // comes next.
    PlayerPrefs::Save();
}

// Nothing is stored: the main menu reloads the money and level, so the same level comes next.
void PopupLoseControl::btNextLevel()
{
    AudioManager::PlayClick();
    PopupsControl::SetSharedMask(false);
    gameObject().world().loadScene("NewMainMenu");
}

void PopupLoseControl::btPlusDiamond()
{
    AudioManager::PlayClick();
    openGemPopup();
}

void PopupLoseControl::openGemPopup()
{
    PopupsControl* host = PopupsControl::Instance();
    // With no popup host or no shop on it the press does nothing more, and this popup stays as it
    // is.
    if (host == nullptr || !host->_ShopIapControl) return;
    host->_ShopIapControl->Show();
}

// --- animation ---

// Grows from the scale the body has: it is 0 from its first activation and its last close.
void PopupLoseControl::effectZoomOut(float _time) { PopupZoom::open(mask.get(), obj.get(), PopupZoom::white, _time); }

void PopupLoseControl::effectZoomIn(float _time)
{
    PopupZoom::close(gameObject(), mask.get(), obj.get(), PopupZoom::white, _time, false);
}

namespace {
const engine::ComponentRegistration<PopupLoseControl> registration(
    "PopupLoseControl", {{"btSaveMeGem", &PopupLoseControl::btSaveMeGem},
                         {"btWatchVideoAds", &PopupLoseControl::btWatchVideoAds},
                         {"btRetry", &PopupLoseControl::btRetry},
                         {"btGiveUp", &PopupLoseControl::btGiveUp},
                         {"btNextLevel", &PopupLoseControl::btNextLevel},
                         {"btPlusDiamond", &PopupLoseControl::btPlusDiamond}});
} // namespace
