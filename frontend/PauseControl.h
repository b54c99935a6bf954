#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// The pause popup of the level: halts the level, switches music and sound, and leaves for
// the main menu, giving up the level's takings.
class PauseControl : public engine::Component {
public:
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::GameObject> sprMusicOn, sprMusicOff;
    engine::Ref<engine::GameObject> sprSoundOn, sprSoundOff;
    engine::Ref<engine::GameObject> obj;

    void Show();
    // Also resumes the level (its BackToGame): a button runs one action here.
    void CloseClick();
    void btMainMenuClick();
    void btMusicClick();
    void btSoundClick();
    // Bound by the screen's switches; the presses do the work.
    void ChangeSound() {}
    void ChangeMusic() {}

    void effectZoomOut(float _time);
    void effectZoomIn(float _time);

    void Start() override;
    void declareFields(engine::Fields& fields) override;
};
