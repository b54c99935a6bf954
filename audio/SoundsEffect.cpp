/*
 * Plays the legacy sounds by position in the list of AudioSource components that Awake collects.
 * Each named operation picks an index and one of four ways to play: music ignores the gate, while
 * switched, single and restart do nothing when it is closed. All of them reach their source
 * through channel(), so a short list makes a sound silent instead of reading past the end.
 */
#include "audio/SoundsEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticFields.h"
#include "engine/prefs/PlayerPrefs.h"

SoundsEffect* SoundsEffect::Instance = nullptr;
bool SoundsEffect::enable = false;

void SoundsEffect::Awake()
{
    // The indices below are positions in this list, so adding, removing or reordering sources on
    // the object shifts which sound each operation plays.
    listAudio = gameObject().getComponents<engine::AudioSource>();
    if (engine::AudioSource* a = channel(backgroundMusic)) a->setLoop(true);
    if (engine::AudioSource* a = channel(menuMusic)) a->setLoop(true);
    // Only a stored 1 opens the gate, which is the number the switches write for on.
    enable = engine::PlayerPrefs::GetInt("Sound") == 1;
    Instance = this;
}

void SoundsEffect::OnDestroy()
{
    // A newer object may already have taken over Instance in its Awake, and the old one's end must
    // not clear it.
    if (Instance == this) Instance = nullptr;
}

engine::AudioSource* SoundsEffect::channel(std::size_t index) const
{
    return index < listAudio.size() ? listAudio[index] : nullptr;
}

void SoundsEffect::setPlaying(std::size_t index, bool play) const
{
    engine::AudioSource* a = channel(index);
    if (a == nullptr) return;
    // The isPlaying test lets callers repeat a request, even every frame, without starting the
    // clip over.
    if (play && !a->isPlaying()) a->Play();
    if (!play && a->isPlaying()) a->Stop();
}

void SoundsEffect::music(std::size_t index, bool play) const { setPlaying(index, play); }

void SoundsEffect::switched(std::size_t index, bool play) const
{
    // A closed gate drops stop requests too; the sound switch has by then stopped the effects
    // itself.
    if (enable) setPlaying(index, play);
}

void SoundsEffect::single(std::size_t index) const
{
    if (enable) setPlaying(index, true);
}

void SoundsEffect::restart(std::size_t index) const
{
    if (!enable) return;
    // No isPlaying test here, unlike setPlaying, so a second call cuts the first playback short.
    if (engine::AudioSource* a = channel(index)) a->Play();
}

void SoundsEffect::stopAllSound()
{
    for (std::size_t i = 0; i < listAudio.size(); ++i) {
        // Goes to setPlaying directly, because switched() would ignore the stop once the gate is
        // closed.
        if (i != backgroundMusic && i != menuMusic) setPlaying(i, false);
    }
}

void SoundsEffect::MakeNhacNenSound(bool play) { music(backgroundMusic, play); }
void SoundsEffect::MakeThaTrungVatSound() { restart(1); }
void SoundsEffect::MakeKeoNgoamSound(bool play) { switched(2, play); }
void SoundsEffect::MakeThaNgoamSound(bool play) { switched(3, play); }
void SoundsEffect::MakeAnTiemSound() { single(4); }
void SoundsEffect::MakeTimeUpSound(bool play) { switched(5, play); }
void SoundsEffect::MakeBoomSound() { restart(7); }
void SoundsEffect::MakeOngGiaCuoiSound() { single(9); }
void SoundsEffect::MakeQuyXoayKeuSound() { single(10); }
void SoundsEffect::MakeQNCSound(bool ok) { switched(11, ok); }
void SoundsEffect::MakeGapTrungDaSound() { single(12); }
void SoundsEffect::MakeOngGiaChaySound(bool play) { switched(13, play); }
void SoundsEffect::MakeOngGiaGapTrungDaSound() { single(14); }
void SoundsEffect::MakeNhacMenuSound(bool play) { music(menuMusic, play); }
void SoundsEffect::MakeQuyAnVangSound(bool play) { switched(16, play); }
void SoundsEffect::MakeWinSound(bool play) { switched(17, play); }
void SoundsEffect::MakeLoseSound(bool play) { switched(18, play); }
void SoundsEffect::MakeClickSound() { single(19); }
void SoundsEffect::MakeNangTienHienHinhSound() { single(20); }
void SoundsEffect::MakeThienThanBanQuyound(bool play) { switched(21, play); }
void SoundsEffect::MakeAnTromVangBiBanSound() { single(22); }
void SoundsEffect::MakeGapHuSound() { single(23); }
void SoundsEffect::MakeTargetSound() { single(24); }

namespace {
const engine::ComponentRegistration<SoundsEffect> registration("SoundsEffect");
const engine::StaticFieldRegistration statics{
    {"SoundsEffect.Instance", &SoundsEffect::Instance},
    {"SoundsEffect.enable", &SoundsEffect::enable},
};
} // namespace
