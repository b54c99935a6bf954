/*
 * A button that flips the stored "Music" number and shows the matching picture; it reads the store
 * on each enable and press, so it keeps no state of its own.
 */
#include "audio/MusicOnOff.h"

#include "audio/SoundsEffect.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/SpriteButton.h"

using engine::PlayerPrefs;

void MusicOnOff::declareFields(engine::Fields& fields) { fields("musicOn", musicOn)("musicOff", musicOff); }

void MusicOnOff::OnEnable() { engine::SpriteButton::show(gameObject(), PlayerPrefs::GetInt("Music") != 0 ? musicOn : musicOff); }

void MusicOnOff::OnMouseDown()
{
    // A stored 1 gives false here, so 0 is written and the background channel stops.
    const bool on = PlayerPrefs::GetInt("Music") == 0;
    PlayerPrefs::SetInt("Music", on ? 1 : 0);
    engine::SpriteButton::show(gameObject(), on ? musicOn : musicOff);
    if (SoundsEffect::Instance != nullptr) SoundsEffect::Instance->MakeNhacNenSound(on);
}

namespace {
const engine::ComponentRegistration<MusicOnOff> registration("MusicOnOff");
} // namespace
