/*
 * A menu button that flips the stored "Music" number and its picture, then starts or stops the
 * menu music of the audio manager rather than the legacy sound object.
 */
#include "audio/music.h"

#include "audio/AudioManager.h"
#include "audio/sound.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/SpriteButton.h"

using engine::PlayerPrefs;

void music::declareFields(engine::Fields& fields) { fields("musicOn", musicOn)("musicOff", musicOff); }

void music::OnEnable() { engine::SpriteButton::show(gameObject(), PlayerPrefs::GetInt("Music") != 0 ? musicOn : musicOff); }

void music::OnMouseDown()
{
    // Leaves before anything is read or written, so number, picture and music stay in step.
    if (sound::pageOpen(gameObject())) return;
    AudioManager* audio = AudioManager::Instance();
    if (PlayerPrefs::GetInt("Music") != 0) {
        PlayerPrefs::SetInt("Music", 0);
        engine::SpriteButton::show(gameObject(), musicOff);
        // Without an audio manager the choice is still stored and shown.
        if (audio != nullptr) audio->MusicMenuStop();
    } else {
        PlayerPrefs::SetInt("Music", 1);
        engine::SpriteButton::show(gameObject(), musicOn);
        if (audio != nullptr) audio->MusicMenuPlay();
    }
}

namespace {
const engine::ComponentRegistration<music> registration("music");
} // namespace
