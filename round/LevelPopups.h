#pragma once

#include <cstdint>

class GamePlayControl;

namespace engine {
class Fields;
}

// The level's pause, win and lose popups as the round sees them: the front end implements
// this and installs it, so the round includes none of the front end's headers.
class LevelPopups {
public:
    virtual ~LevelPopups() = default;

    // The installed popups; empty when there are none (the level then pauses without a popup).
    static LevelPopups*& host();

    // Binds the level's popup fields ("pauseControl", "popupWinControl", "popupLoseControl").
    virtual void declareFields(GamePlayControl& level, engine::Fields& fields) = 0;
    // The popup host's canvas draws with the level's camera.
    virtual void attachCamera() = 0;
    // Opens the pause popup, which pauses the level; false when the level has none.
    virtual bool showPause(GamePlayControl& level) = 0;
    // Closes the pause popup when it shows.
    virtual void closePause(GamePlayControl& level) = 0;
    // The pause popup is open (its own object active, whatever its parents).
    virtual bool pauseOpen(const GamePlayControl& level) const = 0;
    // The money counts up from `from` to `to`.
    virtual void showWin(GamePlayControl& level, std::int64_t from, std::int64_t to) = 0;
    virtual void showLose(GamePlayControl& level) = 0;
};
