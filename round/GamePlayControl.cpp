/*
 * Runs a level from set-up to result. Awake() instantiates the layout, and Start() then calls
 * InitGame(), which counts the tagged valuables, sets the time and starts two coroutines: one
 * ticks the clock, the other waits for the ground to be cleared. Whichever finishes first calls
 * EndGame(), which stops both, settles the money and takes the win or the lose path. Pausing is
 * one static flag that stops play time, while over_ marks an ended level until
 * AddTimeAndContinue() starts the clock again. HUD, sound and popups are optional, and play goes
 * on without them.
 */
#include "round/GamePlayControl.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/TiledLayout.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frame/GameControl.h"
#include "inhabitants/InstanceItem.h"
#include "inhabitants/ItemManager.h"
#include "profile/Player.h"
#include "round/CatchCatalogue.h"
#include "round/GamePlayManager.h"
#include "round/Hook.h"
#include "round/LevelPopups.h"
#include "round/Money.h"
#include "round/ScoreBar.h"
#include "round/wagonController.h"
#include "services/GoogleAdsMob.h"
#include "services/GoogleAnalytics.h"

using engine::PlayerPrefs;

int GamePlayControl::countItems = 0;
bool GamePlayControl::paused = false;
bool GamePlayControl::isNemBom = false;
bool GamePlayControl::isNemMagnet = false;

namespace {
// Endless levels cycle through the layouts of levels 5 to 59.
constexpr int kFirstReusedLevel = 60;
constexpr int kReusedLayouts = 55;
constexpr int kFirstReusedLayout = 5;
constexpr int kAngelIntroLevel = 5;
constexpr int kFirstAngelLevel = 6;
constexpr int kLoseInterstitialAt = 2;
// These are values of GameControl::count_game, which InitGame() raises by one for each level
// begun; EndGame() picks one by the result.
constexpr int kWinInterstitialAt = 3;

AudioManager* audio() { return AudioManager::Instance(); }

std::string levelText() { return std::to_string(Player::LevelCurent); }
} // namespace

// --- level set-up ---

std::string GamePlayControl::LayoutName(int level)
{
    // Level 60 gives 0 % 55 + 5, layout 5; level 114 gives 54 + 5, layout 59; level 115 wraps
    // round to layout 5 again.
    if (level >= kFirstReusedLevel) level = (level - kFirstReusedLevel) % kReusedLayouts + kFirstReusedLayout;
    return "Levels/lv" + std::to_string(level);
}

bool GamePlayControl::LayoutReadable(int level)
{
    const std::string name = LayoutName(level);
    const std::string file = engine::Resources::find(name, engine::TiledLayout::extension);
    if (file.empty()) {
        engine::Log::line("level " + std::to_string(level) + ": no layout " + name);
        return false;
    }
    return engine::TiledLayout::readable(file);
}

void GamePlayControl::declareFields(engine::Fields& fields)
{
    fields("time", time)("scoreStart", scoreStart)("gamePlayManager", gamePlayManager)("scoreBar", scoreBar);
    // The popup references declared in this class are not bound here, because their types belong
    // to the front end, which adds them to the same field list.
    if (LevelPopups* popups = LevelPopups::host()) popups->declareFields(*this, fields);
}

// Deliberately not the singleton's creation handler: a level controller never removes another.
void GamePlayControl::Awake() { setUpLevel(Player::LevelCurent); }

void GamePlayControl::setUpLevel(int level)
{
    engine::World& world = gameObject().world();
    // This has to happen in Awake(): InitGame(), called from Start(), counts the layout's objects
    // by tag. The result is kept because an empty ground alone cannot tell a cleared level from
    // one that never loaded.
    layoutLoaded_ = world.instantiate(LayoutName(level), glm::vec3(0.0f)) != nullptr;
    // Endless levels stop here, so they log no screen and get neither the angel nor its
    // introduction.
    if (level >= kFirstReusedLevel) return;
    GoogleAnalytics::LogScreen("Level " + std::to_string(level) + " Screen");
    if (level == kAngelIntroLevel) world.instantiate("angelItemZoom", {0.0f, 1.5f, 0.0f});
    if (level >= kFirstAngelLevel) {
        // The name is set explicitly so that the object can be found under the plain name, without
        // any suffix an instantiated copy may carry.
        if (engine::GameObject* angel = world.instantiate("thienthan", {0.0f, 2.0f, -1.0f})) angel->setName("thienthan");
    }
}

void GamePlayControl::Start()
{
    engine::World& world = gameObject().world();
    for (const char* name : {"BG", "gCenterr", "bgCenter"}) {
        if (engine::GameObject* background = world.find(name)) background->transform().setLocalScale({1.35f, 1.0f, 1.0f});
    }
    if (LevelPopups* popups = LevelPopups::host()) popups->attachCamera();
    // A camera already set in the scene is kept; only a canvas without one gets the main camera.
    if (gamePlayManager && gamePlayManager->canvas && !gamePlayManager->canvas->worldCamera) {
        if (engine::Camera* camera = engine::Camera::main(world)) gamePlayManager->canvas->worldCamera = &camera->gameObject();
    }
    InitGame();
}

// Counted from the game clock itself, so that unpaused play keeps its exact ticks.
void GamePlayControl::Update()
{
    const double now = engine::Time::time();
    // A whole frame is added for each update that finds the level paused. If play stops at 10
    // seconds and resumes at 14, about 4 seconds are added and playTime() reads about 10 again.
    if (paused) pausedSeconds_ += now - lastUpdate_;
    lastUpdate_ = now;
}

double GamePlayControl::playTime() const { return engine::Time::time() - pausedSeconds_; }

void GamePlayControl::InitGame()
{
    // Time, flags and item count must all be set before startClock() at the end: the coroutines
    // test them, and a stale count or time could end the level at once.
    time = levelSeconds;
    clearedBonusPaid_ = false;
    over_ = false;
    // Without this the first update would measure from 0, and a level that starts paused would
    // book all the game time so far as pause.
    lastUpdate_ = engine::Time::time();
    GameControl::count_game += 1;
    countItems = 0;
    // Everything a delivery values by its tag counts toward clearing the level.
    for (const auto& [tag, value] : CatchCatalogue::current().tags) countItems += gameObject().world().countWithTag(tag);
    PlayerPrefs::SetInt("Resume", 1);
    PlayerPrefs::SetInt("SaveMe", 0);
    InitItems();
    // Taken before anything is earned, so the win popup can show the money going from this amount
    // to the final one.
    scoreStart = Player::Score;
    // Added before showTime(), so the label starts at 75 and not at 60.
    if (InstanceItem::isClock) time += clockBonusSeconds;
    if (gamePlayManager) gamePlayManager->SetLevel(levelText());
    showTime();
    if (audio()) audio()->MusicGamePlay();
    if (scoreBar) {
        scoreBar->SetValueScore(Player::Score, Player::scoreTargetEndless);
        scoreBar->StartCoroutine(scoreBar->EffectLoading(0.5f, Player::Score, Player::scoreTargetEndless));
    }
    startClock();
    PlayerPrefs::Save();
}

void GamePlayControl::InitItems()
{
    engine::Log::line("ItemManager.num " + std::to_string(ItemManager::num));
    UpdateNumBoom();
    if (gamePlayManager && gamePlayManager->objMagnet) gamePlayManager->objMagnet->setActive(InstanceItem::isMagnet);
}

void GamePlayControl::UpdateNumBoom()
{
    // The button is hidden at zero dynamite and shown again as soon as there is some, so this can
    // be called after any change of the number.
    if (!gamePlayManager || !gamePlayManager->objBoom) return;
    if (ItemManager::num <= 0) {
        gamePlayManager->objBoom->setActive(false);
        return;
    }
    gamePlayManager->objBoom->setActive(true);
    if (gamePlayManager->txtNumBoom) gamePlayManager->txtNumBoom->setText("X " + std::to_string(ItemManager::num));
}

// --- the clock ---

void GamePlayControl::startClock()
{
    // Stopping first keeps a restart from leaving two clocks running, which would take off two
    // seconds at a time.
    stopClock();
    countDownTime_ = StartCoroutine(CountDownTime());
    countDownItems_ = StartCoroutine(CountDownItems());
}

void GamePlayControl::stopClock()
{
    StopCoroutine(countDownTime_);
    StopCoroutine(countDownItems_);
}

void GamePlayControl::showTime()
{
    if (gamePlayManager) gamePlayManager->SetTime(std::to_string(time));
}

// Each second ticks one second of unpaused play after the one before, so pausing and
// resuming, however often, neither loses nor repeats a second.
engine::Routine GamePlayControl::CountDownTime()
{
    // The first pass only waits, so a level of 60 shows 60 for a full second before the label
    // turns to 59. The same holds for time added by a continue.
    for (bool first = true;; first = false) {
        if (!first) {
            time -= 1;
            showTime();
            // Sounds on each tick from 10 down, the one that reaches 0 included; the branch below
            // then stops it.
            if (time <= 10 && audio()) audio()->SoundTimeUpPlay();
        }
        if (time <= 0) {
            if (audio()) audio()->SoundTimeUpStop();
            EndGame();
            co_return;
        }
        const double nextTick = playTime() + 1.0;
        // Both conditions matter: playTime() runs on during a paused frame until Update() takes
        // that frame off. The tiny tolerance keeps rounding in the subtraction from delaying a
        // tick by a whole frame.
        co_await engine::WaitUntil([this, nextTick] { return !paused && playTime() + 1e-9 >= nextTick; });
    }
}

// The level ends once the last catch has been delivered and its money has reached the counter.
engine::Routine GamePlayControl::CountDownItems()
{
    // Money components are the pop-ups created by Hook::createMon(). Waiting until none is left
    // lets the last amount arrive before the result is worked out.
    co_await engine::WaitUntil(
        [this] { return clearedByPlayer() && gameObject().world().findObjectOfType<Money>() == nullptr; });
    EndGame();
}

bool GamePlayControl::levelCleared() const
{
    // Hook::grab() lowers countItems when the object is caught, not when it is delivered, so a
    // count of 0 is not enough while the hook still carries the last one.
    return countItems <= 0 && (Hook::Instance == nullptr || !Hook::Instance->goldDraged);
}

// A layout that could not be read left the ground empty, but nothing was brought up: that
// level neither ends early nor pays the bonus (the log names the file and what is wrong).
bool GamePlayControl::clearedByPlayer() const { return layoutLoaded_ && levelCleared(); }

// Once per level, however often the level is continued.
void GamePlayControl::payClearedBonus()
{
    // InitGame() clears this flag but AddTimeAndContinue() does not, so ending a continued level a
    // second time pays nothing more.
    if (clearedBonusPaid_) return;
    clearedBonusPaid_ = true;
    // The upper bound is excluded, so the bonus is 500 to 1200.
    const int bonus = engine::Random::range(500, 1201);
    // Both totals rise by the same amount. The gap between them stands for money still on its way,
    // and the bonus must not widen it.
    Player::Score += bonus;
    Player::ScoreNew += bonus;
    if (scoreBar) scoreBar->StartCoroutine(scoreBar->EffectLoading(0.5f, Player::ScoreNew, Player::scoreTargetEndless));
}

bool GamePlayControl::heldPaused()
{
    // Lets other code ask before it lifts a pause: true after EndGame() until the level is
    // continued, and while the pause popup is open.
    const GamePlayControl* control = Instance();
    if (control == nullptr) return false;
    if (control->over_) return true;
    const LevelPopups* popups = LevelPopups::host();
    return popups != nullptr && popups->pauseOpen(*control);
}

int GamePlayControl::timeLeft()
{
    GamePlayControl* control = Instance();
    return control ? control->time : levelSeconds;
}

// --- buttons ---

void GamePlayControl::BoomClick()
{
    engine::Log::line(std::string("paused ") + (paused ? "true" : "false"));
    // One dynamite at a time: isNemBom stays set while one is in flight.
    if (paused || isNemBom) return;
    Hook* hook = Hook::Instance;
    // Dynamite needs a target, so it is thrown only while the hook is being reeled in with a catch
    // on it.
    if (!wagonController::isDragUp || hook == nullptr || !hook->goldDraged) return;
    engine::Log::line("wagonController.isDragUp = true");
    engine::Log::line("Hook.Instance.goldDraged = " + hook->goldDraged->name());
    isNemBom = true;
    gameObject().world().instantiate("items/BoomItemActive", {2.05f, 20.0f, 0.0f});
    if (ItemManager::num <= 0 && gamePlayManager && gamePlayManager->objBoom) gamePlayManager->objBoom->setActive(false);
}

void GamePlayControl::MagnetClick()
{
    // The magnet works only while the magnet devil holds the hook, which Hook::isQuyNC tells.
    if (isNemMagnet || !Hook::isQuyNC) return;
    if (wagonController::Instance != nullptr) wagonController::Instance->playMinerState("NemNC");
    isNemMagnet = true;
    gameObject().world().instantiate("items/MagnetItemActive", {1.7f, 2.0f, 0.0f});
    if (gamePlayManager && gamePlayManager->objMagnet) gamePlayManager->objMagnet->setActive(false);
}

void GamePlayControl::btPauseClick()
{
    // This also covers the moment when the time has reached 0 but EndGame() has not run yet.
    if (isOver()) return;
    if (audio()) audio()->SoundClickPlay();
    showPausePopup();
}

void GamePlayControl::BackToGame()
{
    if (audio()) audio()->SoundClickPlay();
    paused = false;
    // Hook::checkDrag tells which pulling animation the miner goes back to; after it the wizard's
    // animator, where there is one, is switched on again.
    if (wagonController::Instance != nullptr) wagonController::Instance->setAnimationMan(Hook::checkDrag);
    setSceneAnimation("Dark_Wizard", true);
}

void GamePlayControl::AddTimeAndContinue(int _time)
{
    // EndGame() has raised a negative time to 0, so the player gets the full amount: 0 + 15 leaves
    // 15 seconds.
    time += _time;
    // The clock's first second only waits, so the label would read the ended clock until then.
    showTime();
    paused = false;
    // Must be cleared along with the pause, or heldPaused() and isOver() would go on treating the
    // level as finished.
    over_ = false;
    startClock();
}

void GamePlayControl::SetScoreNew()
{
    if (gamePlayManager) gamePlayManager->SetScoreCurent(std::to_string(Player::ScoreNew));
}

void GamePlayControl::refreshScoreBar()
{
    if (scoreBar) scoreBar->StartCoroutine(scoreBar->EffectLoading(0.5f, Player::ScoreNew, Player::scoreTargetEndless));
}

// --- the end ---

bool GamePlayControl::setSceneAnimation(const char* objectName, bool enabled)
{
    // Searches the current world by name, as a static method has no game object of its own. True
    // means the object exists, even if it has no animator.
    engine::GameObject* object = engine::World::current().find(objectName);
    if (object == nullptr) return false;
    if (auto* animator = object->getComponent<engine::Animator>()) animator->setEnabled(enabled);
    return true;
}

namespace {
// The miner stands still over the popup, whichever figure is showing.
void stopMinerAnimation()
{
    // Stops at the first name found; setSceneAnimation() reports whether the object was there.
    for (const char* figure : {"man", "manWalk(Clone)", "man(Clone)"}) {
        if (GamePlayControl::setSceneAnimation(figure, false)) return;
    }
}
} // namespace

void GamePlayControl::EndGame()
{
    // Both coroutines go first, so the one that did not call this cannot end the level a second
    // time.
    stopClock();
    paused = true;
    over_ = true;
    if (audio()) audio()->MusicGameStop();
    if (time < 0) time = 0;
    // The bonus is paid before the comparison with the target, so it can turn a loss into a win:
    // 4600 of 5000 with a bonus of 500 makes 5100.
    if (clearedByPlayer()) payClearedBonus();
    // Money delivered and still flying to the counter counts.
    if (Player::ScoreNew > Player::Score) Player::IncreaseMoney();
    // Reaching the target exactly is a win.
    const bool lost = Player::Score < Player::scoreTargetEndless;
    if (lost) {
        loseLevel();
    } else {
        winLevel();
    }
    stopMinerAnimation();
    // Only the exact count shows one: a counter that has run past it waits for the next reset.
    if (GameControl::count_game == (lost ? kLoseInterstitialAt : kWinInterstitialAt)) {
        showInterstitial();
        GameControl::count_game = 0;
    }
    PlayerPrefs::Save();
}

void GamePlayControl::loseLevel()
{
    GoogleAnalytics::LogScreen("Lose level " + levelText() + " Screen");
    showLosePopup();
    // InitGame() set this to 1 when the level began; a lost level puts it back to 0, and EndGame()
    // saves it.
    PlayerPrefs::SetInt("Resume", 0);
    if (audio()) audio()->SoundLosePlay();
}

void GamePlayControl::winLevel()
{
    Player::SetScore();
    Player::SetLevelCurent();
    GoogleAnalytics::LogScreen("Win level " + levelText() + " Screen");
    showWinPopup();
    if (audio()) audio()->SoundWinPlay();
    // The records only ever rise: replaying a lower level or ending with less money leaves them
    // alone.
    if (Player::LevelHighest < Player::LevelCurent) {
        Player::LevelHighest = Player::LevelCurent;
        Player::SetLevelHighest();
    }
    if (Player::GetScoreHighest() < Player::Score) {
        Player::ScoreHighest = Player::Score;
        Player::SetScoreHighest();
    }
}

// --- the popups ---

void GamePlayControl::resumeFromPausePopup()
{
    if (LevelPopups* popups = LevelPopups::host()) popups->closePause(*this);
}

void GamePlayControl::showPausePopup()
{
    engine::Log::line("level " + levelText() + " paused");
    LevelPopups* popups = LevelPopups::host();
    // If there is no popup host, or it could not open the popup, the level is paused all the same.
    if (popups == nullptr || !popups->showPause(*this)) paused = true;
}

void GamePlayControl::showWinPopup()
{
    engine::Log::line("level " + levelText() + " won: money " + std::to_string(Player::Score) + " of " +
                      std::to_string(Player::scoreTargetEndless) + " (from " + std::to_string(scoreStart) + ")");
    if (LevelPopups* popups = LevelPopups::host()) popups->showWin(*this, scoreStart, Player::Score);
}

void GamePlayControl::showLosePopup()
{
    engine::Log::line("level " + levelText() + " lost: money " + std::to_string(Player::Score) + " of " +
                      std::to_string(Player::scoreTargetEndless));
    if (LevelPopups* popups = LevelPopups::host()) popups->showLose(*this);
}

// --- seams for the services ---

// Shown only when loaded; the counter is reset either way.
void GamePlayControl::showInterstitial()
{
    engine::Log::line("interstitial advertisement");
    if (GoogleAdsMob* ads = GoogleAdsMob::myInstance.get()) ads->ShowInterstitial();
}

namespace {
// These names let scene buttons call the handlers, so each string has to match what the scene
// uses.
const engine::ComponentRegistration<GamePlayControl> registration(
    "GamePlayControl", {{"btPauseClick", &GamePlayControl::btPauseClick},
                        {"BoomClick", &GamePlayControl::BoomClick},
                        {"MagnetClick", &GamePlayControl::MagnetClick},
                        {"BackToGame", &GamePlayControl::BackToGame}});
const engine::StaticFieldRegistration statics{
    {"GamePlayControl.countItems", &GamePlayControl::countItems},
    {"GamePlayControl.paused", &GamePlayControl::paused},
    {"GamePlayControl.isNemBom", &GamePlayControl::isNemBom},
    {"GamePlayControl.isNemMagnet", &GamePlayControl::isNemMagnet},
};
// The instance is looked up through a function at each query, as no controller exists yet when
// this static initialiser runs.
const bool instanceRegistered = [] {
    engine::StaticFields::add("GamePlayControl._instance", GamePlayControl::instanceEntry());
    engine::StaticFields::addInstance("GamePlayControl",
                                      [] { return static_cast<engine::Component*>(GamePlayControl::Instance()); });
    return true;
}();
} // namespace
