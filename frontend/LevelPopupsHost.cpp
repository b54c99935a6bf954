/*
 * Lets the level drive its pause, win and lose popups through the LevelPopups interface. The host
 * has no state of its own: the popup calls receive the level and work on the references stored
 * there, skipping empty ones. Static initialization puts the host in place.
 */
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "frontend/PauseControl.h"
#include "frontend/PopupLoseControl.h"
#include "frontend/PopupWinControl.h"
#include "frontend/PopupsControl.h"
#include "round/GamePlayControl.h"
#include "round/LevelPopups.h"

namespace {
// The front end's popups behind the level's fields of the same names.
class LevelPopupsHost : public LevelPopups {
public:
    void declareFields(GamePlayControl& level, engine::Fields& fields) override
    {
        fields("pauseControl", level.pauseControl)("popupWinControl", level.popupWinControl)(
            "popupLoseControl", level.popupLoseControl);
    }

    void attachCamera() override
    {
        if (PopupsControl* popups = PopupsControl::Instance()) popups->GetCameraCanvas();
    }

    bool showPause(GamePlayControl& level) override
    {
        // False tells the caller that no pause popup was shown.
        if (!level.pauseControl) return false;
        level.pauseControl->Show();
        return true;
    }

    void closePause(GamePlayControl& level) override
    {
        // Here the parents must be active too, while pauseOpen looks at the popup's own flag
        // alone.
        if (level.pauseControl && level.pauseControl->gameObject().activeInHierarchy()) level.pauseControl->CloseClick();
    }

    bool pauseOpen(const GamePlayControl& level) const override
    {
        return level.pauseControl && level.pauseControl->gameObject().activeSelf();
    }

    void showWin(GamePlayControl& level, std::int64_t from, std::int64_t to) override
    {
        if (level.popupWinControl) level.popupWinControl->Show(from, to);
    }

    void showLose(GamePlayControl& level) override
    {
        if (level.popupLoseControl) level.popupLoseControl->Show();
    }
};

LevelPopupsHost host;
const bool installed = [] {
    // The host is a static object, so the pointer stays valid until the program shuts down.
    LevelPopups::host() = &host;
    return true;
}();
} // namespace
