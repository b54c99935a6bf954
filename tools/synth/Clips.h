#pragma once

#include "tools/synth/Buffer.h"

#include <array>
#include <string>
#include <string_view>

namespace synth {

enum class ClipKind { Music, Effect };

enum class ClipId {
    MenuMusic,
    LevelMusic,
    Click,
    CatchObject,
    Reel,
    RopeOut,
    MoneyCredited,
    ClockTick,
    Explosion,
    MinerLaugh,
    WizardCry,
    MagnetDevilLaugh,
    HookHitsStone,
    Footsteps,
    MinerGrumble,
    DevilMunch,
    Win,
    Lose,
    FairyAppears,
    AngelShoots,
    ThiefHit,
    JarBreaks,
    Target,
};

struct ClipInfo {
    ClipId id;
    ClipKind kind;
    // The name the game loads the clip by, exactly as the game spells it (blanks and
    // accents included), without the file extension.
    std::string_view resource;
};

// Every clip the game plays.
inline constexpr std::array kClips{
    ClipInfo{ClipId::MenuMusic, ClipKind::Music, "AudioClip/musics/16.Nhac menu"},
    ClipInfo{ClipId::LevelMusic, ClipKind::Music, "AudioClip/musics/1.Nhac man choi"},
    ClipInfo{ClipId::Click, ClipKind::Effect, "AudioClip/sounds/20.Click"},
    ClipInfo{ClipId::CatchObject, ClipKind::Effect, "AudioClip/sounds/2 Tha trung vat"},
    ClipInfo{ClipId::Reel, ClipKind::Effect, "AudioClip/sounds/3.Keo ngoam"},
    ClipInfo{ClipId::RopeOut, ClipKind::Effect, "AudioClip/sounds/4.Tha ngoam 1"},
    ClipInfo{ClipId::MoneyCredited, ClipKind::Effect, "AudioClip/sounds/5.An diem"},
    ClipInfo{ClipId::ClockTick, ClipKind::Effect, "AudioClip/sounds/6.10s het gio"},
    ClipInfo{ClipId::Explosion, ClipKind::Effect, "AudioClip/sounds/8.Bom no"},
    ClipInfo{ClipId::MinerLaugh, ClipKind::Effect, "AudioClip/sounds/10.Ong gia cuoi 1"},
    ClipInfo{ClipId::WizardCry, ClipKind::Effect, "AudioClip/sounds/11.Quay xoay keu"},
    ClipInfo{ClipId::MagnetDevilLaugh, ClipKind::Effect, "AudioClip/sounds/12.Quy Nam Cham Cuoi 1"},
    ClipInfo{ClipId::HookHitsStone, ClipKind::Effect, "AudioClip/sounds/13.Gap trung da"},
    ClipInfo{ClipId::Footsteps, ClipKind::Effect, "AudioClip/sounds/14.Buoc chan ong gia"},
    ClipInfo{ClipId::MinerGrumble, ClipKind::Effect, "AudioClip/sounds/15.Ong gia gap  phai da"},
    ClipInfo{ClipId::DevilMunch, ClipKind::Effect, "AudioClip/sounds/17.Quy an vang"},
    ClipInfo{ClipId::Win, ClipKind::Effect, "AudioClip/sounds/18.Thang cuoc"},
    ClipInfo{ClipId::Lose, ClipKind::Effect, "AudioClip/sounds/19.Thua cuoc"},
    ClipInfo{ClipId::FairyAppears, ClipKind::Effect, "AudioClip/sounds/21.Nang tien hien hinh"},
    ClipInfo{ClipId::AngelShoots, ClipKind::Effect, "AudioClip/sounds/22.Thien than ban quy"},
    ClipInfo{ClipId::ThiefHit, ClipKind::Effect, "AudioClip/sounds/23.Ăn trộm vàng bị thiên thần bắn"},
    ClipInfo{ClipId::JarBreaks, ClipKind::Effect, "AudioClip/sounds/24.Tieng gap Hu"},
    ClipInfo{ClipId::Target, ClipKind::Effect, "AudioClip/sounds/25.Target"},
};

// Where a clip's file lives under the resource root: music as Ogg Vorbis, minutes long and
// kept small; effects as WAV, short and ready to play without decoding.
inline std::string filePathOf(const ClipInfo& clip)
{
    return std::string(clip.resource) + (clip.kind == ClipKind::Music ? ".ogg" : ".wav");
}

// The file a clip was kept in before music became Ogg; a build folder may still hold it.
inline std::string stalePathOf(const ClipInfo& clip)
{
    return clip.kind == ClipKind::Music ? std::string(clip.resource) + ".wav" : std::string();
}

// Vorbis quality of the music (-0.1 to 1): a synthesized mono mix loses nothing audible at
// this setting, and two pieces of two minutes stay well under a megabyte each.
inline constexpr float kMusicQuality = 0.0f;

// Peak level of every finished clip: loud, with headroom left for mixing.
inline constexpr double kClipPeakDb = -3.0;

// The finished clip, ready to write: edges faded, peak at kClipPeakDb.
Buffer renderClip(const ClipInfo& clip);

} // namespace synth
