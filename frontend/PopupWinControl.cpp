/*
 * Runs the popup of a won level: it shows the money and a random bonus, pays that bonus for a
 * watched video and leads on to the next scene. The video button goes through rewardedGrant_,
 * whose handlers only log and raise atomic flags; Update polls the grant each frame and calls
 * DoRewardBonus once it comes through. Money and level live in static fields of Player, so both
 * buttons that leave the popup call its setters before they load a scene.
 */
#include "frontend/PopupWinControl.h"

#include "audio/AudioManager.h"
#include "config/GameConfig.h"
#include "engine/core/Clock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/RandomStream.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/PopupZoom.h"
#include "frontend/PopupsControl.h"
#include "frontend/RewardedGrant.h"
#include "profile/Player.h"
#include "round/GamePlayControl.h"
#include "round/GamePlayManager.h"

#include <cmath>
#include <string>

void PopupWinControl::declareFields(engine::Fields& fields)
{
    fields("obj", obj)("mask", mask)("text_total_score", text_total_score)("text_ScoreNew", text_ScoreNew)(
        "text_bonus_video", text_bonus_video)("btWatchVideoScore", btWatchVideoScore)("score_bonus", score_bonus);
}

void PopupWinControl::Start()
{
    if (obj) obj->transform().setLocalScale(glm::vec3(0.0f));
}

void PopupWinControl::Show(std::int64_t /*score_old*/, std::int64_t /*score_curent*/)
{
    // The row stays hidden until a bonus is paid; EffectScore shows it.
    showBonusRow(false);
    score_bonus = GenRandomBonus();
    gameObject().setActive(true);
    if (text_total_score) text_total_score->setText(std::to_string(Player::Score));
    if (text_bonus_video) text_bonus_video->setText(std::to_string(score_bonus));
    // PopupZoom::open grows the body from the scale it has, so it must be back at zero before each
    // opening.
    if (obj) obj->transform().setLocalScale(glm::vec3(0.0f));
    effectZoomOut(GameConfig::TimeShowOrHidePopup);
}

// Seeded from the clock, so headless runs, whose clock is fake, repeat their bonuses.
int PopupWinControl::GenRandomBonus()
{
    // The remainder by 2 to the 32nd keeps the value in the range of the 32-bit seed, as
    // converting a larger double would be undefined. For example, 4294967.5 s is 4294967500 ms,
    // which wraps to 204.
    const double milliseconds = std::fmod(engine::Clock::now() * 1000.0, 4294967296.0);
    engine::RandomStream generator(static_cast<std::uint32_t>(milliseconds));
    return generator.range(minBonus, maxBonus + 1);
}

void PopupWinControl::showBonusRow(bool shown)
{
    if (!text_ScoreNew) return;
    if (engine::Transform* row = text_ScoreNew->transform().parent()) row->gameObject().setActive(shown);
}

// --- buttons ---

void PopupWinControl::btWatchVideoAds()
{
    AudioManager::PlayClick();
    ShowRewardedVideoScore();
}

void PopupWinControl::btRetry()
{
    AudioManager::PlayClick();
    // A replay after a win needs the gems of a replay but costs none.
    if (Player::Diamond < replayGems) return;
    GamePlayControl* session = GamePlayControl::Instance();
    // Goes back to the money held at the level's start; without a session the score stays as it
    // is.
    Player::Score = Player::ScoreNew = session ? session->scoreStart : Player::Score;
    Player::SetScore();
    Player::LevelCurent -= 1;
    Player::SetLevelCurent();
    // From level 7 this goes back to 6 and through the main menu; from 1 it reaches 0, which is
    // put back to 1 before the target screen loads.
    if (Player::LevelCurent != 0) {
        gameObject().world().loadScene("NewMainMenu");
        return;
    }
    Player::LevelCurent = 1;
    Player::SetLevelCurent();
    gameObject().world().loadScene("Target");
}

void PopupWinControl::btNextLevel()
{
    Player::SetScore();
    Player::SetLevelCurent();
    AudioManager::PlayClick();
    gameObject().world().loadScene("NewMainMenu");
}

// --- the video bonus ---

void PopupWinControl::ShowRewardedVideoScore()
{
    rewardedGrant_.ask([this] { HandleRewardedBonus(); }, [this] { HandleRewardBonusClosed(); });
}

void PopupWinControl::HandleRewardedBonus()
{
    engine::Log::line("[Checkpoint20190928]HandleRewardedBonus Called!!!");
    AdsRewardedReward = true;
}

void PopupWinControl::HandleRewardBonusClosed()
{
    engine::Log::line("[Checkpoint20190928]HandleRewardBonusClosed event received");
    AdsRewardedClosed = true;
}

void PopupWinControl::Update()
{
    if (rewardedGrant_.take()) DoRewardBonus();
}

void PopupWinControl::DoRewardBonus()
{
    Player::Score += score_bonus;
    Player::SetScore();
    const std::string money = std::to_string(Player::Score);
    if (text_total_score) text_total_score->setText(money);
    if (GamePlayControl* session = GamePlayControl::Instance(); session && session->gamePlayManager) {
        session->gamePlayManager->SetScoreCurent(money);
    }
    if (btWatchVideoScore) btWatchVideoScore->setActive(false);
    // Score already holds the bonus here, so the start is worked back: 1000 and a bonus of 60
    // count from 1000 to 1060.
    StartCoroutine(EffectScore(0.5f, Player::Score - score_bonus, Player::Score));
}

engine::Routine PopupWinControl::EffectScore(float time_loading, std::int64_t ScoreOld, std::int64_t ScoreNew)
{
    const std::int64_t Delta_Score = ScoreNew - ScoreOld;
    float Score = static_cast<float>(ScoreOld);
    if (text_ScoreNew) text_ScoreNew->setText(std::to_string(ScoreOld));
    showBonusRow(true);
    while (Score < static_cast<float>(ScoreNew)) {
        // The step follows the frame time, so the count takes about time_loading seconds at any
        // frame rate: 60 over 0.5 s is 120 a second, or 2 in a frame of 1/60 s.
        Score += static_cast<float>(Delta_Score) / time_loading * engine::Time::deltaTime();
        if (text_ScoreNew) text_ScoreNew->setText(std::to_string(static_cast<std::int64_t>(Score)));
        co_await engine::NextFrame();
    }
    // The last step can overshoot, so the exact total is written at the end.
    if (text_ScoreNew) text_ScoreNew->setText(std::to_string(ScoreNew));
}

// --- animation ---

void PopupWinControl::effectZoomOut(float _time) { PopupZoom::open(mask.get(), obj.get(), PopupZoom::white, _time); }

void PopupWinControl::effectZoomIn(float _time)
{
    if (obj) PopupZoom::shrink(*obj, _time);
}

namespace {
const engine::ComponentRegistration<PopupWinControl> registration("PopupWinControl",
                                                                  {{"btWatchVideoAds", &PopupWinControl::btWatchVideoAds},
                                                                   {"btRetry", &PopupWinControl::btRetry},
                                                                   {"btNextLevel", &PopupWinControl::btNextLevel}});
} // namespace
