#include "audio/MusicOnOff.h"

#include "audio/SoundsEffect.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/prefs/PlayerPrefs.h"
#include "legacy/LegacyButton.h"

using engine::PlayerPrefs;

void MusicOnOff::declareFields(engine::Fields& fields) { fields("musicOn", musicOn)("musicOff", musicOff); }

void MusicOnOff::OnEnable() { LegacyButton::showSprite(gameObject(), PlayerPrefs::GetInt("Music") != 0 ? musicOn : musicOff); }

void MusicOnOff::OnMouseDown()
{
    const bool on = PlayerPrefs::GetInt("Music") == 0;
    PlayerPrefs::SetInt("Music", on ? 1 : 0);
    LegacyButton::showSprite(gameObject(), on ? musicOn : musicOff);
    if (SoundsEffect::Instance != nullptr) SoundsEffect::Instance->MakeNhacNenSound(on);
}

namespace {
const engine::ComponentRegistration<MusicOnOff> registration("MusicOnOff");
} // namespace
