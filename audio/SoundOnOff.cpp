/*
 * A button that flips the stored "Sound" number, its picture and the static gate of the legacy
 * effects together, through one static press that other buttons can call.
 */
#include "audio/SoundOnOff.h"

#include "audio/SoundsEffect.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/SpriteButton.h"

using engine::PlayerPrefs;

void SoundOnOff::declareFields(engine::Fields& fields) { fields("SoundOn", SoundOn)("SoundOff", SoundOff); }

void SoundOnOff::OnEnable() { engine::SpriteButton::show(gameObject(), PlayerPrefs::GetInt("Sound") != 0 ? SoundOn : SoundOff); }

void SoundOnOff::OnMouseDown() { toggle(gameObject(), SoundOn, SoundOff); }

void SoundOnOff::toggle(engine::GameObject& button, const std::string& on, const std::string& off)
{
    if (PlayerPrefs::GetInt("Sound") != 0) {
        PlayerPrefs::SetInt("Sound", 0);
        engine::SpriteButton::show(button, off);
        // Closing the gate does not hinder the stop below, since stopAllSound never looks at it.
        SoundsEffect::enable = false;
        if (SoundsEffect::Instance != nullptr) SoundsEffect::Instance->stopAllSound();
    } else {
        PlayerPrefs::SetInt("Sound", 1);
        // The gate is static, so it opens even when no sound object exists; effects start at their
        // next call.
        SoundsEffect::enable = true;
        engine::SpriteButton::show(button, on);
    }
}

namespace {
const engine::ComponentRegistration<SoundOnOff> registration("SoundOnOff");
} // namespace
