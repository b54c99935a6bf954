#pragma once

#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/PlayerHands.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

class HeadlessRunner;

// Plays levels in order through the game's own screens, as a patient player does: the splash,
// the main menu's play button, the chapter and target screens, the level, and the win or lose
// popup. Out of stamina, it waits in the main menu for a point to come back. After a loss it
// continues for gems when that can still win the level, and otherwise plays the level again.
// Prints one JSON line per level played.
class AutoplayRun {
public:
    // A level lost this many times in a row ends the run.
    static constexpr int mostLosses = 3;

    AutoplayRun(HeadlessRunner& runner, std::ostream& out, std::ostream& err, std::uint64_t seed);

    // 0 when level `last` was won; 1 when the run stopped early; 2 when the profile isn't at `first`.
    int play(int first, int last);

    // The level the profile's next play starts: the splash leads a new player (level 0 or 1)
    // straight into level 1, everyone else to the menu and the level after the last one won.
    static int nextLevel(int storedLevel);

private:
    enum class Step { goOn, done, stop };
    struct Attempt {
        int level = 0;
        int number = 0;
        double seconds = 0;
        int continues = 0;
        std::int64_t moneyAtStart = 0;
        // The win or lose popup is up; its line has been printed.
        bool over = false;
        bool reported = false;
    };

    Step frame();
    void enterScene(const std::string& scene);
    // Presses the button once the player has had a look at the screen; again later if it stays.
    void pressAfterLook(const std::string& button);
    void waitForStamina();
    Step inLevel();
    Step endOfLevel(bool won);
    bool worthContinuing() const;
    void report(bool won);

    HeadlessRunner& runner_;
    std::ostream& out_;
    std::ostream& err_;
    std::uint64_t seed_;
    PlayerHands hands_;
    std::unique_ptr<AutoPlayer> player_;
    int last_ = 0;
    std::string scene_;
    double sceneSince_ = 0;
    double nextPress_ = 0;
    Attempt attempt_;
    bool finished_ = false;
};
