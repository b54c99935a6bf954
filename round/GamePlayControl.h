#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/SingletonClass.h"

#include <cstdint>
#include <string>

class GamePlayManager;
class PauseControl;
class PopupLoseControl;
class PopupWinControl;
class ScoreBar;

// Runs one level: loads its layout, counts the valuables, runs the 60-second clock (75 with
// the clock power-up), ends the level when the time is up or nothing is left to catch, and
// stores a win in the profile. The miner, hook and pop-ups talk to it through its statics.
class GamePlayControl : public SingletonClass<GamePlayControl> {
public:
    static constexpr int levelSeconds = 60;
    static constexpr int clockBonusSeconds = 15;

    // Seconds left in the level.
    int time = levelSeconds;
    // Catchable objects still in the level.
    static int countItems;
    // Money when the level began, for the win popup.
    std::int64_t scoreStart = 0;
    // Set while the level is paused or over: every gameplay component then stands still.
    static bool paused;
    // A dynamite or a magnet is in flight.
    static bool isNemBom;
    static bool isNemMagnet;

    engine::Ref<GamePlayManager> gamePlayManager;
    // The pause, win and lose popups are the front end's: its LevelPopups binds pauseControl,
    // popupWinControl and popupLoseControl from the scene and opens them.
    engine::Ref<PauseControl> pauseControl;
    // The back key while the pause popup shows: the popup closes and the level goes on.
    void resumeFromPausePopup();
    engine::Ref<ScoreBar> scoreBar;
    engine::Ref<PopupWinControl> popupWinControl;
    engine::Ref<PopupLoseControl> popupLoseControl;

    // The layout resource of a level: levels from 60 on reuse those of 5 to 59 in turn.
    static std::string LayoutName(int level);
    // Whether the level's layout can be laid out: a level is not started on a broken or missing
    // file (the log names it and the problem).
    static bool LayoutReadable(int level);

    void InitGame();
    void InitItems();
    void UpdateNumBoom();
    void BoomClick();
    void MagnetClick();
    void btPauseClick();
    void BackToGame();
    void AddTimeAndContinue(int _time);
    void SetScoreNew();
    void EndGame();
    // Refreshes the target bar from the running money.
    void refreshScoreBar();

    // Opens the pause popup, which pauses the level.
    void showPausePopup();

    // The level has ended, or its time is out and the end is on its way: nothing pauses it then,
    // so no pause popup opens over the win or lose popup to resume a finished level.
    bool isOver() const { return over_ || time <= 0; }
    // Nothing is left to play for: the ground is empty and the hook carries nothing.
    bool levelCleared() const;
    // The level stands for its pause popup or its end, whatever else lifts a pause.
    static bool heldPaused();

    // Seconds left in the current level; a full level when none is running.
    static int timeLeft();
    // Turns the animation of the named scene object on or off; false when there is no such object.
    static bool setSceneAnimation(const char* objectName, bool enabled);

    void Awake() override;
    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    // Game time the level has run unpaused; the clock ticks by it.
    double playTime() const;
    // The player brought up all the layout held: the level ends early with its bonus.
    bool clearedByPlayer() const;
    void payClearedBonus();
    engine::Routine CountDownTime();
    engine::Routine CountDownItems();
    void startClock();
    void stopClock();
    void setUpLevel(int level);
    void showTime();
    void loseLevel();
    void winLevel();

    // Open the win or lose popup; the log gets a line either way.
    void showWinPopup();
    void showLosePopup();
    // What the services will do; for now it writes a log line.
    static void showInterstitial();

    engine::RoutineHandle countDownTime_;
    engine::RoutineHandle countDownItems_;
    double pausedSeconds_ = 0;
    double lastUpdate_ = 0;
    bool clearedBonusPaid_ = false;
    bool over_ = false;
    bool layoutLoaded_ = false;
};
