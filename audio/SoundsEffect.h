#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <vector>

namespace engine {
class AudioSource;
}

// The legacy screens' own sound object: a fixed row of channels set up on its template, one
// operation per sound. Effects are gated by `enable`; the two music channels are not.
class SoundsEffect : public engine::Component {
public:
    static constexpr std::size_t backgroundMusic = 0;
    static constexpr std::size_t menuMusic = 15;

    // The newest sound object; it goes with its scene.
    static SoundsEffect* Instance;
    static bool enable;

    void MakeNhacNenSound(bool play);
    void MakeThaTrungVatSound();
    void MakeKeoNgoamSound(bool play);
    void MakeThaNgoamSound(bool play);
    void MakeAnTiemSound();
    void MakeTimeUpSound(bool play);
    void MakeBoomSound();
    void MakeOngGiaCuoiSound();
    void MakeQuyXoayKeuSound();
    void MakeQNCSound(bool ok);
    void MakeGapTrungDaSound();
    void MakeOngGiaChaySound(bool play);
    void MakeOngGiaGapTrungDaSound();
    void MakeNhacMenuSound(bool play);
    void MakeQuyAnVangSound(bool play);
    void MakeWinSound(bool play);
    void MakeLoseSound(bool play);
    void MakeClickSound();
    void MakeNangTienHienHinhSound();
    void MakeThienThanBanQuyound(bool play);
    void MakeAnTromVangBiBanSound();
    void MakeGapHuSound();
    void MakeTargetSound();

    // Stops every playing channel but the two music ones.
    void stopAllSound();

    // The channel at `index`, or empty when the template has fewer.
    engine::AudioSource* channel(std::size_t index) const;

    void Awake() override;
    void OnDestroy() override;

private:
    // Start unless playing, or stop if playing.
    void setPlaying(std::size_t index, bool play) const;
    void music(std::size_t index, bool play) const;
    void switched(std::size_t index, bool play) const;
    // Starts only when not already playing, so repeated calls never restart it.
    void single(std::size_t index) const;
    // Starts from the beginning, also when playing.
    void restart(std::size_t index) const;

    std::vector<engine::AudioSource*> listAudio;
};
