#pragma once

#include "engine/core/Routine.h"
#include "frame/SingletonClass.h"

#include <cstdint>
#include <functional>

// Lives for the whole run: loads the profile, regenerates one stamina point every
// GameConfig::StaminaTime seconds of play while stamina is below the limit, pays the daily
// gem bonus on the real-time clock, and counts level starts for the interstitial.
class GameControl : public SingletonClass<GameControl> {
public:
    // Level starts since the last interstitial advertisement.
    static int count_game;

    // Where the seconds to the next stamina point, the new stamina and the new gems show; the
    // main menu installs it, so the timer needs none of the menu's headers.
    struct Display {
        std::function<void(int seconds)> staminaTime;
        std::function<void(int stamina)> stamina;
        std::function<void(std::int64_t gems)> gems;
    };
    static Display& display();

    // Starts regeneration unless a countdown is already running.
    void StartCountDownAddStamina();
    void StopCountDownAddStamina();
    bool staminaCountdownRunning() const;

    void Awake() override;
    void Start() override;
    void declareFields(engine::Fields& fields) override;

private:
    engine::Routine CountDownAddStamina();
    engine::Routine CheckGemsBonusDay();
    // The stored day of the last bonus; an absent or unreadable value counts as never given.
    static bool lastBonusDay(double& day);
    void payDailyBonus(double now);
    // False, said once in the log, while the store can't save the day of a payment.
    bool canRecordBonus();

    // Seconds left to the next stamina point while a countdown runs.
    float _time = 0;
    engine::RoutineHandle countDown_;
    bool bonusWaitLogged_ = false;
};
