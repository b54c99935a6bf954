#pragma once

#include <cstdint>
#include <functional>

// The player's profile in memory, moved piecemeal to and from the preference store.
// Gems, money and highest money are stored as floats (exact up to 16,777,216) and read
// back truncated toward zero; stamina and levels as ints. Every Set... that writes the
// store also commits it, except setScoreEndless.
class Player {
public:
    static std::int64_t Diamond;
    // Stamina without the regeneration side effect; everything else goes through Stamina().
    static std::int32_t _Stamina;
    static std::int64_t Score;
    static std::int64_t ScoreHighest;
    // Set while a money pop-up is being credited.
    static bool isIncrease;
    // Running money of the level; Score catches up with it as the pop-ups arrive.
    static std::int64_t ScoreNew;
    // Target of the level about to be played or being played.
    static std::int64_t scoreTargetEndless;
    static std::int32_t LevelCurent;
    static std::int32_t LevelHighest;

    static std::int32_t Stamina();
    // Stores the value and keeps regeneration running exactly while stamina is below the limit.
    static void Stamina(std::int32_t value);
    // Told every value Stamina(value) stores; the stamina timer installs it to start or stop
    // its countdown, so the profile needs none of the timer's headers.
    static std::function<void(std::int32_t)>& onStamina();

    // Reads gems, stamina and levels at start-up; a new profile gets the default gems and
    // stamina, written back at once. Money is loaded by the main menu.
    static void LoadInfoPlayer();

    static void SetDiamond();
    // Adds `diamond` (may be negative; callers check the balance) and stores the result.
    static void SetDiamond(int diamond);
    static void SetStamina();
    // Adds `stamina` through Stamina() and stores the result.
    static void SetStamina(int stamina);
    static void SetScore();
    static void SetScoreHighest();
    static void SetLevelCurent();
    static void SetLevelHighest();

    static std::int64_t GetDiamond();
    static std::int32_t GetStamina();
    static std::int64_t GetScore();
    static std::int64_t GetScoreHighest();
    static std::int32_t GetLevelCurent();
    static std::int32_t GetLevelHighest();

    // A money pop-up reached the counter.
    static void IncreaseMoney();
    // The target becomes the stored "ScoreEndless" (0 when absent) plus `points`, and is
    // stored back without committing.
    static void setScoreEndless(int points);
};
