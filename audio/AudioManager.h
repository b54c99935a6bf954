#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "frame/SingletonClass.h"

#include <string>
#include <vector>

// The one way the current game plays sound: a named play and stop operation per sound.
// Each sound has its own channel, a child object "AS_<field>" with an AudioSource whose
// clip is loaded on its first play. The music and effect volumes live in the preference
// store. At most one music channel plays at a time, and the target sound excludes music.
// Music loops until it is stopped, and holds while the game is in the background.
class AudioManager : public SingletonClass<AudioManager> {
public:
    static float volumeMusic;
    static float volumeSound;

    engine::Ref<engine::AudioSource> MusicLoading, MusicMenu, MusicGame;
    engine::Ref<engine::AudioSource> SoundClick, SoundThaTrungVat, SoundKeoNgoam, SoundThaNgoam, SoundAnDiem,
        SoundTimeUp, SoundBoom, SoundOngGiaCuoi, SoundQuyXoayKeu, SoundQuyNamCham, SoundGapTrungDa, SoundOngGiaChay,
        SoundOngGiaGapDa, SoundQuyAnVang, SoundWin, SoundLose, SoundNangTienHienHinh, SoundThienThanBanQuy,
        SoundAnTromVangBiBan, SoundGapHu, SoundTarget;

    // Makes the 24 channels, music first, replacing whatever the fields held.
    void InitAudio();
    void AddAudioSource(const std::string& name, engine::Ref<engine::AudioSource>& _audio);

    // Set, persist (saved at once) and apply to every channel of the kind, playing or not.
    void SetVolumeMusic(float value);
    void SetVolumeSound(float value);
    // Stops the effects; music goes on.
    void StopAllSound();

    // Music: stops the other music and the target sound; a music already playing goes on.
    void MusicLoadingPlay();
    void MusicLoadingStop();
    void MusicMenuPlay();
    void MusicMenuStop();
    void MusicGamePlay();
    void MusicGameStop();

    // Effects: each play restarts its sound from the beginning.
    void SoundClickPlay();
    // The click every button plays first, when there is an audio manager.
    static void PlayClick();
    void SoundClickStop();
    void SoundThaTrungVatPlay();
    void SoundThaTrungVatStop();
    void SoundKeoNgoamPlay();
    void SoundKeoNgoamStop();
    void SoundThaNgoamPlay();
    void SoundThaNgoamStop();
    void SoundAnDiemPlay();
    void SoundAnDiemStop();
    void SoundTimeUpPlay();
    void SoundTimeUpStop();
    void SoundBoomPlay();
    void SoundBoomStop();
    void SoundOngGiaCuoiPlay();
    void SoundOngGiaCuoiStop();
    void SoundQuyXoayKeuPlay();
    void SoundQuyXoayKeuStop();
    void SoundQuyNamChamPlay();
    void SoundQuyNamChamStop();
    void SoundGapTrungDaPlay();
    void SoundGapTrungDaStop();
    void SoundOngGiaChayPlay();
    void SoundOngGiaChayStop();
    void SoundOngGiaGapDaPlay();
    void SoundOngGiaGapDaStop();
    void SoundQuyAnVangPlay();
    void SoundQuyAnVangStop();
    void SoundWinPlay();
    void SoundWinStop();
    void SoundLosePlay();
    void SoundLoseStop();
    void SoundNangTienHienHinhPlay();
    void SoundNangTienHienHinhStop();
    void SoundThienThanBanQuyPlay();
    void SoundThienThanBanQuyStop();
    void SoundAnTromVangBiBanPlay();
    void SoundAnTromVangBiBanStop();
    void SoundGapHuPlay();
    void SoundGapHuStop();
    // The target sound stops music; every music play stops it.
    void SoundTargetPlay();
    void SoundTargetStop();

    // The names of the channels playing now, in field order.
    std::vector<std::string> playingChannels() const;

    // Start-up: persists across scenes, reads the volumes and makes the channels. A second
    // AudioManager, brought in again by reloading its scene, removes itself.
    void Awake() override;
    void declareFields(engine::Fields& fields) override;
    // The window losing focus (or the app going to the background) holds the music until
    // it comes back; effects are left to the paused level.
    void OnApplicationPause(bool paused) override;

private:
    static float loadVolume(const std::string& key);
    static void saveVolume(const std::string& key, float value);
    // Loads the clip on first use and sets the volume; empty when the channel is gone.
    static engine::AudioSource* prepare(const engine::Ref<engine::AudioSource>& channel, const char* clip, float volume);
    static void playEffect(const engine::Ref<engine::AudioSource>& channel, const char* clip);
    static void stopChannel(const engine::Ref<engine::AudioSource>& channel);
    static bool playing(const engine::Ref<engine::AudioSource>& channel);
    // Ends the target sound and starts the music unless it is already playing.
    void startMusic(engine::AudioSource* channel);

    // The game is in the background: music started now is held at once.
    bool away_ = false;
};
