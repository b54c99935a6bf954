#pragma once

#include "engine/core/Component.h"
#include "engine/ui/GUIStyle.h"

#include <algorithm>
#include <string>

// The legacy level's clock and end of round. Counts the round down from 60 seconds (75 with
// the clock power-up), draws the time, the level and the pause button in immediate mode, and
// when the time is up decides win or lose, stores the legacy result keys and opens the end
// panel with its question popups. The mining itself is the shared round.
class TimeScript : public engine::Component {
public:
    static constexpr const char* sceneName = "GamePlay";
    static constexpr int roundSeconds = 60;
    static constexpr int clockBonusSeconds = 15;
    static constexpr int warningSeconds = 10;

    // Seconds left.
    int times = roundSeconds;
    // Time gathered toward the next second.
    float t = 0;
    engine::GUIStyle fontStyleTime;
    engine::GUIStyle PauseStyle;
    engine::GUIStyle TimeBGStyle;
    engine::GUIStyle LevelBGStyle;
    engine::GUIStyle moreStyle;
    engine::GUIStyle faceStyle;
    engine::GUIStyle fontStyleScoreTime;
    engine::GUIStyle continueStyle;
    engine::GUIStyle replayStyle;
    // The round is paused or over. It is the mining round's own pause flag, so the clock, the
    // hook, the miner and the creatures always stop and go together.
    static bool& paused;
    // The round was won; while it runs the level shown is the one being played.
    static bool isWin;
    static TimeScript* Instance;
    // Blink phase of the time label in the last seconds, 0 to 1.
    float nhapnhay = 0;
    // A question popup, the try-again popup or the new-achievement popup is open.
    static bool questionGoMenu;
    static bool questionTryAgain;
    static bool newAchie;
    // The player is in the legacy screens: the target screen then leads into this level
    // scene instead of the current one. The legacy menu and shop set it; the current main
    // menu clears it.
    static bool legacyFrontEnd;

    int getTime() const { return times; }
    void setTime(int seconds) { times = seconds; }
    // Signs in if needed, reports the stored legacy highest score and opens the board.
    static void LeaderBoard();

    // The time label: "01 : 15", "01 : 09", "00 : 59", "00 : 9".
    static std::string TimeLabel(int seconds);
    // Levels whose first win opens the new-achievement popup.
    static bool IsAchievementLevel(int level);
    // The level scene the target screen leads to.
    static const char* LevelScene();
    // The level whose layout the legacy level lays out for `level`: there is none below level 1,
    // so the legacy menu's fresh start plays on level 1's ground.
    static int LaidOutLevel(int level) { return std::max(level, 1); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    // Going to the background pauses a running round with its board, as the pause button does.
    void OnApplicationPause(bool pauseStatus) override;
    void OnDestroy() override;
    void declareFields(engine::Fields& fields) override;

private:
    void countDown(float dt);
    void warn(float dt);
    void timeUp();
    void loseRound();
    void winRound();
    void openQuestion(const char* popup, bool& flag);
    void pauseRound();
    bool backOpensBoard() const;
    void drawEndPanel();
    void drawRunning();
};
