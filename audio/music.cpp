#include "audio/music.h"

#include "audio/AudioManager.h"
#include "audio/sound.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/prefs/PlayerPrefs.h"
#include "legacy/LegacyButton.h"

using engine::PlayerPrefs;

void music::declareFields(engine::Fields& fields) { fields("musicOn", musicOn)("musicOff", musicOff); }

void music::OnEnable() { LegacyButton::showSprite(gameObject(), PlayerPrefs::GetInt("Music") != 0 ? musicOn : musicOff); }

void music::OnMouseDown()
{
    if (sound::pageOpen(gameObject())) return;
    AudioManager* audio = AudioManager::Instance();
    if (PlayerPrefs::GetInt("Music") != 0) {
        PlayerPrefs::SetInt("Music", 0);
        LegacyButton::showSprite(gameObject(), musicOff);
        if (audio != nullptr) audio->MusicMenuStop();
    } else {
        PlayerPrefs::SetInt("Music", 1);
        LegacyButton::showSprite(gameObject(), musicOn);
        if (audio != nullptr) audio->MusicMenuPlay();
    }
}

namespace {
const engine::ComponentRegistration<music> registration("music");
} // namespace
