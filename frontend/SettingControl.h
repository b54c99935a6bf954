#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// The settings popup: music and sound effects on or off, and the list of the keys (as the
// settings file sets them). Volumes live in the audio manager;
// a switch sets them to 0 or 1 only, so a stored 0.5 counts as on and its first press turns it off.
class SettingControl : public engine::Component {
public:
    engine::Ref<engine::GameObject> sprMusicOn, sprMusicOff;
    engine::Ref<engine::GameObject> sprSoundOn, sprSoundOff;
    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::Image> mask;
    // The controls list: the actions in one column, their keys in the other.
    engine::Ref<engine::Text> controlNames, controlKeys;

    void Show();
    void CloseClick();
    void btMusicClick();
    void btSoundClick();

    void effectZoomOut(float _time);
    void effectZoomIn(float _time);

    // What the pause popup shares with this one.
    static bool musicOn();
    static bool soundOn();
    // Exactly one picture of the pair is shown.
    static void showSwitch(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off, bool isOn);
    // Turns music (or sound) off when on, else on at full volume, and shows the new state.
    static void switchMusic(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off);
    static void switchSound(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off);

    void Start() override;
    void declareFields(engine::Fields& fields) override;

private:
    void refreshPictures();
    void listControls();

    // The list's font size as the popup was made.
    float listFontSize_ = 0.0f;
};
