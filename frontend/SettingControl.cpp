/*
 * Shows the settings popup: the music and sound switches and a list of the key bindings. On and
 * off are read from the volumes in AudioManager, and each switch is a pair of pictures of which
 * one is active. Show refreshes pictures and list before it animates, so changes made while the
 * popup was closed are picked up. Show raises the shared cover and CloseClick lowers it, so the
 * two must stay paired.
 */
#include "frontend/SettingControl.h"

#include "audio/AudioManager.h"
#include "config/GameConfig.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "frontend/PopupZoom.h"
#include "frontend/PopupsControl.h"

#include <algorithm>

void SettingControl::declareFields(engine::Fields& fields)
{
    fields("sprMusicOn", sprMusicOn)("sprMusicOff", sprMusicOff)("sprSoundOn", sprSoundOn)("sprSoundOff", sprSoundOff)(
        "obj", obj)("mask", mask)("controlNames", controlNames)("controlKeys", controlKeys);
}

void SettingControl::Start()
{
    if (obj) obj->transform().setLocalScale(glm::vec3(0.0f));
}

// Any volume but zero counts as on: at 0.3 a click asks for volume 0, and from 0 a click asks for
// 1.
bool SettingControl::musicOn() { return AudioManager::volumeMusic != 0.0f; }
bool SettingControl::soundOn() { return AudioManager::volumeSound != 0.0f; }

void SettingControl::showSwitch(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off,
                                bool isOn)
{
    if (on) on->setActive(isOn);
    if (off) off->setActive(!isOn);
}

void SettingControl::switchMusic(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off)
{
    // Worked out before the volume changes, because the pictures must show the new state and
    // musicOn reads the live volume.
    const bool turnOn = !musicOn();
    if (AudioManager* audio = AudioManager::Instance()) audio->SetVolumeMusic(turnOn ? 1.0f : 0.0f);
    showSwitch(on, off, turnOn);
}

void SettingControl::switchSound(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off)
{
    const bool turnOn = !soundOn();
    if (AudioManager* audio = AudioManager::Instance()) audio->SetVolumeSound(turnOn ? 1.0f : 0.0f);
    showSwitch(on, off, turnOn);
}

void SettingControl::refreshPictures()
{
    showSwitch(sprMusicOn, sprMusicOff, musicOn());
    showSwitch(sprSoundOn, sprSoundOff, soundOn());
}

void SettingControl::listControls()
{
    std::string names;
    std::string keys;
    for (engine::KeyBindings::Action a : engine::KeyBindings::actions()) {
        if (!names.empty()) {
            names += '\n';
            keys += '\n';
        }
        names += engine::KeyBindings::label(a);
        keys += engine::KeyBindings::keyList(a);
    }
    if (!controlNames || !controlKeys) return;
    controlNames->setText(names);
    controlKeys->setText(keys);
    // Long key names shrink both columns alike, so each row stays one line beside its action.
    if (listFontSize_ == 0.0f) listFontSize_ = controlKeys->fontSize;
    // listFontSize_ is taken only once, since the font size is overwritten below; reading it again
    // at each opening would shrink the list further and further.
    float size = listFontSize_;
    for (engine::Text* column : {controlNames.get(), controlKeys.get()}) {
        // The text is measured at the full size, as the column may still have the reduced size of
        // the last opening.
        column->fontSize = listFontSize_;
        const engine::UIRect* rect = column->gameObject().getComponent<engine::UIRect>();
        const float wide = column->preferredSize().x;
        // A column 200 wide whose text needs 250 at size 30 asks for 24; the smaller size of the
        // two columns wins.
        if (rect && wide > rect->size.x) size = std::min(size, listFontSize_ * rect->size.x / wide);
    }
    controlNames->fontSize = size;
    controlKeys->fontSize = size;
}

void SettingControl::Show()
{
    gameObject().setActive(true);
    PopupsControl::SetSharedMask(true);
    refreshPictures();
    listControls();
    effectZoomOut(GameConfig::TimeShowOrHidePopup);
}

void SettingControl::CloseClick()
{
    AudioManager::PlayClick();
    PopupsControl::SetSharedMask(false);
    effectZoomIn(GameConfig::TimeShowOrHidePopup);
}

void SettingControl::btMusicClick()
{
    AudioManager::PlayClick();
    switchMusic(sprMusicOn, sprMusicOff);
}

void SettingControl::btSoundClick()
{
    AudioManager::PlayClick();
    switchSound(sprSoundOn, sprSoundOff);
}

void SettingControl::effectZoomOut(float _time)
{
    // effectZoomIn leaves the mask's object inactive, so each opening has to turn it back on.
    if (mask) mask->gameObject().setActive(true);
    if (obj) obj->transform().setLocalScale(glm::vec3(0.0f));
    PopupZoom::open(mask.get(), obj.get(), PopupZoom::black, _time);
}

void SettingControl::effectZoomIn(float _time)
{
    PopupZoom::close(gameObject(), mask.get(), obj.get(), PopupZoom::black, _time, true);
}

namespace {
// The strings are keys of their own beside the methods: renaming a method leaves its key as it is.
const engine::ComponentRegistration<SettingControl> registration("SettingControl",
                                                                 {{"CloseClick", &SettingControl::CloseClick},
                                                                  {"btMusicClick", &SettingControl::btMusicClick},
                                                                  {"btSoundClick", &SettingControl::btSoundClick}});
} // namespace
