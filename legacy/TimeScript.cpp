/*
 * Runs one legacy round from its countdown to the end panel. Awake lays out the level, Start adds
 * the clock bonus, and Update then counts down, warns near the end and at zero compares the score
 * with the endless target. The end has no flag of its own: it is paused together with times below
 * 1, which Update and OnGUI both test. The static question flags hold back the drawing and the
 * back key while a question is open, and the questions clear them again. PlayerPrefs carries the
 * outcome to the menu.
 */
#include "legacy/TimeScript.h"

#include "audio/AudioManager.h"
#include "audio/SoundsEffect.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticFields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/GUI.h"
#include "frame/VirtualScreen.h"
#include "frontend/LegacyScreens.h"
#include "frontend/Target.h"
#include "inhabitants/InstanceItem.h"
#include "legacy/LegacyPopup.h"
#include "profile/Player.h"
#include "round/ControllerApplication.h"
#include "round/GamePlayControl.h"
#include "round/wagonController.h"
#include "services/GameSettings.h"
#include "services/GoogleAnalytics.h"
#include "services/SocialPlatform.h"

#include <algorithm>
#include <cstdint>

using engine::GUI;
using engine::GUIRect;
using engine::PlayerPrefs;

// A reference and not a second flag: pausing here pauses GamePlayControl too, and the other way
// round.
bool& TimeScript::paused = GamePlayControl::paused;
bool TimeScript::isWin = false;
TimeScript* TimeScript::Instance = nullptr;
bool TimeScript::questionGoMenu = false;
bool TimeScript::questionTryAgain = false;
bool TimeScript::newAchie = false;
bool TimeScript::legacyFrontEnd = false;

namespace {
constexpr GUIRect kLevelPlate{637, 0, 155, 45};
constexpr GUIRect kTimePlate{641, 45, 122, 54};
constexpr GUIRect kPauseButton{760, 49, 38, 42};
constexpr GUIRect kTimeLabel{698, 57, 54, 20};
constexpr GUIRect kLevelLabel{679, 12, 89, 22};
constexpr GUIRect kMoneyLabel{310, 260, 155, 45};
constexpr float kLeftButtonX = 273;
constexpr float kMiddleButtonX = 370;
constexpr float kRightButtonX = 467;
constexpr float kWonButtonsY = 320;
constexpr float kLostButtonsY = 380;
constexpr float kButtonSize = 82;
// The time label shows for the first half of each one-second blink.
constexpr float kBlinkShownUntil = 0.5f;

AudioManager* audio() { return AudioManager::Instance(); }

GUIRect endButton(float x, float y) { return {x, y, kButtonSize, kButtonSize}; }

std::string levelText() { return std::to_string(Player::LevelCurent); }

void legacyMusicOff()
{
    if (SoundsEffect::Instance != nullptr) SoundsEffect::Instance->MakeNhacNenSound(false);
}

// The miner stands still over the end panel, whichever figure is showing.
void stopMinerAnimation()
{
    // The figures are tried in order and the search ends at the first one whose animation could be
    // set.
    for (const char* figure : {"man", "manWalk(Clone)", "man(Clone)"}) {
        if (GamePlayControl::setSceneAnimation(figure, false)) return;
    }
}

// The leaderboard's steps; they outlive the level scene, so they hold nothing of it.
void reportHighest(const SocialPlatform::Callback& done)
{
    SocialPlatform::ReportScore(PlayerPrefs::GetInt("ScoreHighest"), GameSettings::leaderboardId, done);
}

// The callback is a function-local static, so the returned reference stays valid however late the
// answer comes.
const SocialPlatform::Callback& afterReport()
{
    static const SocialPlatform::Callback done = [](bool success) {
        if (success) SocialPlatform::ShowLeaderboardUI();
    };
    return done;
}

// Signing in leads to the report, and the report to the leaderboard. A failure at either step ends
// the chain without a message.
const SocialPlatform::Callback& afterSignIn()
{
    static const SocialPlatform::Callback done = [](bool success) {
        if (success) reportHighest(afterReport());
    };
    return done;
}
} // namespace

void TimeScript::declareFields(engine::Fields& fields)
{
    fields("times", times)("t", t)("fontStyleTime", fontStyleTime)("PauseStyle", PauseStyle)("TimeBGStyle", TimeBGStyle)(
        "LevelBGStyle", LevelBGStyle)("moreStyle", moreStyle)("faceStyle", faceStyle)(
        "fontStyleScoreTime", fontStyleScoreTime)("continueStyle", continueStyle)("replayStyle", replayStyle)(
        "nhapnhay", nhapnhay);
}

// The cases differ in the padding of the seconds: 45 gives "00 : 45", 65 gives "01 : 05" and 83
// gives "01 : 23".
std::string TimeScript::TimeLabel(int seconds)
{
    if (seconds < 60) return "00 : " + std::to_string(seconds);
    if (seconds < 70) return "01 : 0" + std::to_string(seconds - 60);
    return "01 : " + std::to_string(seconds - 60);
}

bool TimeScript::IsAchievementLevel(int level)
{
    constexpr int levels[] = {1, 15, 30, 45, 60, 80, 100};
    return std::find(std::begin(levels), std::end(levels), level) != std::end(levels);
}

const char* TimeScript::LevelScene() { return legacyFrontEnd ? sceneName : "NewGamePlay"; }

// --- the round ---

// The legacy level is one scene for every level: it lays out the level being played.
void TimeScript::Awake()
{
    // The level label adds one when isWin is false, so it has to be true while the round runs.
    isWin = true;
    legacyFrontEnd = true;
    gameObject().world().instantiate(GamePlayControl::LayoutName(LaidOutLevel(Player::LevelCurent)), glm::vec3(0.0f));
}

void TimeScript::Start()
{
    // The flags are static and a button may load a scene without clearing them. One left set would
    // hide the whole display and block the back key.
    questionGoMenu = false;
    questionTryAgain = false;
    // Marks the run as one the menu can continue; loseRound takes the mark away.
    PlayerPrefs::SetInt("Resume", 1);
    PlayerPrefs::Save();
    if (InstanceItem::isClock) times += clockBonusSeconds;
    Instance = this;
}

void TimeScript::OnDestroy()
{
    // Another TimeScript may have taken the place already, and its pointer must survive this one's
    // end.
    if (Instance == this) Instance = nullptr;
}

void TimeScript::Update()
{
    // pauseRound sets paused, so the same frame goes into the branch below and no time is counted.
    if (backOpensBoard()) pauseRound();
    if (paused) {
        const bool over = times < 1;
        // On the end panel the back key asks about the menu. During an ordinary pause it is left
        // to the board. The key is taken last, so an open question keeps it.
        if (over && !questionGoMenu && !questionTryAgain && LegacyPopup::takeBackForScreen(gameObject().world()))
            openQuestion("QuestionBackMenu", questionGoMenu);
        return;
    }
    // The clock stands still until this start delay has run out.
    if (ControllerApplication::delay > 0) return;
    const float dt = engine::Time::deltaTime();
    countDown(dt);
    if (times <= warningSeconds) warn(dt);
    // Runs again on each unpaused frame at zero, which timeUp relies on when it waits one frame
    // for money still in flight.
    if (times > 0) return;
    timeUp();
}

// The back key while the round runs does what the pause button does. The level frame pauses
// the round on the back key too but has no board to open here, which would leave it stuck.
bool TimeScript::backOpensBoard() const
{
    if (times < 1 || questionGoMenu || questionTryAgain || newAchie) return false;
    const engine::World& world = gameObject().world();
    // The board is looked for first, so a back press while it is still there is not taken here.
    return world.find("boadMenu(Clone)") == nullptr && LegacyPopup::takeBackForScreen(world);
}

// The level frame only pauses the current level, whose controller this scene has not: without
// this the clock ran on while the window was in the background.
void TimeScript::OnApplicationPause(bool pauseStatus)
{
    if (!pauseStatus || paused || times < 1 || questionGoMenu || questionTryAgain || newAchie) return;
    pauseRound();
}

// Whole seconds come off times while t gathers the fraction. At most one second goes per call, so
// a single frame of 2.5 seconds costs the player one.
void TimeScript::countDown(float dt)
{
    t += dt;
    if (t >= 1) {
        times -= 1;
        t = 0;
    }
    if (times < 0) times = 0;
}

// The warning is a short tick: started again only once it has finished, or starting it every
// frame would cut it off before it is heard.
void TimeScript::warn(float dt)
{
    AudioManager* manager = audio();
    if (manager != nullptr && !(manager->SoundTimeUp && manager->SoundTimeUp->isPlaying())) manager->SoundTimeUpPlay();
    // nhapnhay runs from 0 to 1 and starts over, giving drawRunning one blink a second.
    nhapnhay += dt;
    if (nhapnhay >= 1) nhapnhay = 0;
}

// Settles the round once time is out. Winning and losing both set paused, which keeps Update from
// coming back here.
void TimeScript::timeUp()
{
    if (audio()) audio()->SoundTimeUpStop();
    const std::int64_t target = Player::scoreTargetEndless;
    if (Player::Score < target) {
        // A pop-up still flying to the counter carries the money that reaches the target.
        if (Player::ScoreNew >= target && Player::isIncrease) {
            // With a target of 900, a score of 850 and 950 on its way, the score becomes 950 and
            // the round stays unpaused. The next Update still finds times at 0 and counts it as
            // won.
            Player::Score = Player::ScoreNew;
            return;
        }
        loseRound();
    } else {
        winRound();
    }
    // The best score is kept after a loss as well. The Save below also flushes the keys set by
    // winRound or loseRound.
    if (PlayerPrefs::GetInt("ScoreHighest") < Player::Score) PlayerPrefs::SetInt("ScoreHighest", static_cast<int>(Player::Score));
    PlayerPrefs::Save();
}

// A loss hands the level back: the stored level is the last one won. It never goes below the
// fresh start's level 0.
void TimeScript::loseRound()
{
    engine::World& world = gameObject().world();
    // Logged before the level is lowered, so it names the level that was lost.
    GoogleAnalytics::LogScreen("Lose level " + levelText() + " Screen");
    paused = true;
    world.instantiate("prefabs/Dark-BG", glm::vec3(0.0f));
    world.instantiate("prefabs/lose", {0.0f, 1.0f, 0.0f});
    stopMinerAnimation();
    isWin = false;
    // Losing level 7 stores 6, and the label adds one to show 7 still. A loss at level 0 stays at
    // 0.
    Player::LevelCurent = std::max(Player::LevelCurent - 1, 0);
    PlayerPrefs::SetInt("Resume", 0);
    PlayerPrefs::SetInt("Level", Player::LevelCurent);
    legacyMusicOff();
    if (audio()) audio()->SoundLosePlay();
    if (PlayerPrefs::GetInt("LevelHighest") < Player::LevelCurent) {
        newAchie = true;
        world.instantiate("NewAchie", glm::vec3(0.0f));
        PlayerPrefs::SetInt("LevelHighest", Player::LevelCurent);
    }
}

void TimeScript::winRound()
{
    engine::World& world = gameObject().world();
    paused = true;
    PlayerPrefs::SetInt("Score", static_cast<int>(Player::Score));
    PlayerPrefs::SetInt("Level", Player::LevelCurent);
    GoogleAnalytics::LogScreen("Win level " + levelText() + " Screen");
    world.instantiate("prefabs/Dark-BG", glm::vec3(0.0f));
    world.instantiate("prefabs/win", glm::vec3(0.0f));
    stopMinerAnimation();
    isWin = true;
    legacyMusicOff();
    if (audio()) audio()->SoundWinPlay();
    // Each new highest level is stored, but only a listed one is announced: a first win at 7
    // passes quietly, one at 15 opens the popup.
    if (PlayerPrefs::GetInt("LevelHighest") < Player::LevelCurent) {
        if (IsAchievementLevel(Player::LevelCurent)) {
            newAchie = true;
            world.instantiate("NewAchie", glm::vec3(0.0f));
        }
        PlayerPrefs::SetInt("LevelHighest", Player::LevelCurent);
    }
}

// The flag is passed by reference so that it matches the one the popup clears when it closes. A
// mismatch would leave the display hidden after the question has gone.
void TimeScript::openQuestion(const char* popup, bool& flag)
{
    flag = true;
    gameObject().world().instantiate(popup, glm::vec3(0.0f));
}

void TimeScript::pauseRound()
{
    paused = true;
    // The warning tick would go on through the pause. After it, warn finds the sound silent and
    // starts it again.
    if (audio()) audio()->SoundTimeUpStop();
    if (wagonController::Instance != nullptr) wagonController::Instance->setAnimationMan(0);
    GamePlayControl::setSceneAnimation("Dark_Wizard", false);
    // The board starts at height 5, equal to MenuPauseScript::goneY, and slides down from there.
    gameObject().world().instantiate("prefabs/boadMenu", {0.0f, 5.0f, 0.0f});
}

// Reports the stored best score before opening the board, so the player's entry is up to date.
// Without a sign-in the same steps follow once that succeeds.
void TimeScript::LeaderBoard()
{
    if (!SocialPlatform::IsAuthenticated()) {
        SocialPlatform::Authenticate(afterSignIn());
        return;
    }
    reportHighest(afterReport());
}

// --- the display ---

void TimeScript::OnGUI()
{
    VirtualScreen::use();
    // Immediate-mode drawing would lie over the popup and take its clicks, so the plates and
    // labels are left out too.
    if (questionGoMenu || questionTryAgain || newAchie || LegacyPopup::anyOpen(gameObject().world())) return;
    // Paused with time left means the pause board is up, and that gets no end panel.
    if (paused && times < 1) drawEndPanel();
    GUI::Label(kLevelPlate, engine::GUIContent(), LevelBGStyle);
    GUI::Label(kTimePlate, engine::GUIContent(), TimeBGStyle);
    drawRunning();
}

void TimeScript::drawEndPanel()
{
    // The two outcomes share the left and middle places but differ in height and in the right
    // button: continue after a win, replay after a loss.
    if (isWin) {
        GUI::Label(kMoneyLabel, "$ " + Target::MoneyFomat(static_cast<int>(Player::Score)), fontStyleScoreTime);
        if (GUI::Button(endButton(kMiddleButtonX, kWonButtonsY), engine::GUIContent(), faceStyle)) LeaderBoard();
        if (GUI::Button(endButton(kLeftButtonX, kWonButtonsY), engine::GUIContent(), moreStyle))
            openQuestion("QuestionBackMenu", questionGoMenu);
        if (GUI::Button(endButton(kRightButtonX, kWonButtonsY), engine::GUIContent(), continueStyle)) {
            // Back to the current front end: its levels are the current ones again.
            legacyFrontEnd = false;
            gameObject().world().loadScene("NewMainMenu");
        }
        return;
    }
    // This question uses questionGoMenu despite its name, because NoTryAgainQ clears that flag on
    // the back key.
    if (GUI::Button(endButton(kLeftButtonX, kLostButtonsY), engine::GUIContent(), moreStyle))
        openQuestion("QuestionTryAgain", questionGoMenu);
    if (GUI::Button(endButton(kMiddleButtonX, kLostButtonsY), engine::GUIContent(), faceStyle)) LeaderBoard();
    if (GUI::Button(endButton(kRightButtonX, kLostButtonsY), engine::GUIContent(), replayStyle))
        openQuestion("TryAgain", questionTryAgain);
}

void TimeScript::drawRunning()
{
    // The button is neither drawn nor pressable during a pause, so a second board cannot be opened
    // with it.
    if (!paused && GUI::Button(kPauseButton, engine::GUIContent(), PauseStyle)) pauseRound();
    // From 60 seconds up the time is always drawn. Below that it follows the blink phase, which
    // moves only while warn runs.
    const bool shown = times >= 60 || (nhapnhay >= 0 && nhapnhay <= kBlinkShownUntil);
    if (shown) GUI::Label(kTimeLabel, TimeLabel(times), fontStyleTime);
    fontStyleTime.alignment = engine::TextAlign::UpperLeft;
    const int level = isWin ? Player::LevelCurent : Player::LevelCurent + 1;
    GUI::Label(kLevelLabel, "Level : " + std::to_string(level), fontStyleTime);
}

namespace {
const engine::ComponentRegistration<TimeScript> registration("TimeScript");
const engine::StaticFieldRegistration statics{
    {"TimeScript.paused", &TimeScript::paused},
    {"TimeScript.isWin", &TimeScript::isWin},
    {"TimeScript.Instance", &TimeScript::Instance},
    {"TimeScript.questionGoMenu", &TimeScript::questionGoMenu},
    {"TimeScript.questionTryAgain", &TimeScript::questionTryAgain},
    {"TimeScript.newAchie", &TimeScript::newAchie},
    {"TimeScript.legacyFrontEnd", &TimeScript::legacyFrontEnd},
};
// Connects the legacy level to the shared screens during static initialization. The front-end flag
// goes over by address and the instance through a function, so both are read when needed and
// follow later changes.
const bool instanceRegistered = [] {
    LegacyScreens::installed().inLegacyFrontEnd = &TimeScript::legacyFrontEnd;
    LegacyScreens::installed().levelScene = TimeScript::LevelScene;
    engine::StaticFields::addInstance("TimeScript", [] { return static_cast<engine::Component*>(TimeScript::Instance); });
    return true;
}();
} // namespace
