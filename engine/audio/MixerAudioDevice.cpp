/*
 * Plays WAV clips as decoded chunks on numbered mixer channels and Ogg clips through the mixer's
 * single music stream. streamOwner_ says which channel the stream stands for, and pause, resume,
 * setVolume and isPlaying check it to choose between the music calls and the channel calls. inUse_
 * has one entry per mixer channel and grows together with the mixer's own count. Chunks and music
 * are cached by file and freed only when the device is destroyed.
 */
#include "engine/audio/MixerAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kFirstChannels = 32;

// Maps 0..1 to the mixer's 0..128, rounding to the nearest step: 0.5 gives 64 and 0.3 gives 38.
int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
} // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open(std::string& problem)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        problem = Mix_GetError();
        // Undoes the successful init above, so a failed open leaves the audio subsystem as it was.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
    // Sized by the count the mixer reports, so an index into inUse_ is a valid mixer channel.
    device->inUse_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), false);
    Log::line(std::string("audio: sound through SDL_mixer on the '") + SDL_GetCurrentAudioDriver() + "' driver");
    return device;
}

MixerAudioDevice::~MixerAudioDevice()
{
    // Everything is halted before its data is freed, and the mixer is closed only after that; -1
    // means all channels.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : chunks_) {
        // Files that failed to load are cached as null.
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    }
    for (auto& [file, music] : musics_) {
        if (music != nullptr) Mix_FreeMusic(music);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::takeOver(const SilentAudioDevice& before)
{
    const std::vector<bool> open = before.openChannels();
    if (open.size() > inUse_.size()) {
        inUse_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(open.size()))), false);
    }
    // The index is the channel number, so copying the flags in place lets each source keep the
    // number it holds.
    for (std::size_t i = 0; i < open.size() && i < inUse_.size(); ++i) inUse_[i] = open[i];
    for (const SilentAudioDevice::Loop& loop : before.loopsPlaying()) {
        // Pausing has to follow play, which starts the clip unheld. Loops arrive in channel order,
        // so of several Ogg loops the one on the highest channel ends up with the stream.
        play(loop.channel, loop.clip, loop.volume, true);
        if (loop.held) pause(loop.channel);
    }
}

int MixerAudioDevice::openChannel()
{
    auto free = std::find(inUse_.begin(), inUse_.end(), false);
    if (free == inUse_.end()) {
        const std::size_t used = inUse_.size();
        inUse_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(used * 2))), false);
        // The resize invalidated the iterator, so it is rebuilt to point at the first new entry:
        // with 32 channels in use the mixer is asked for 64 and channel 32 is handed out.
        free = inUse_.begin() + static_cast<long>(used);
    }
    *free = true;
    const int channel = static_cast<int>(free - inUse_.begin());
    // A mixer channel keeps its last volume, which may come from a source that has since closed
    // it.
    Mix_Volume(channel, MIX_MAX_VOLUME);
    return channel;
}

void MixerAudioDevice::closeChannel(int channel)
{
    // The range check also keeps -1 from reaching Mix_HaltChannel, where it would silence every
    // channel.
    if (channel < 0 || channel >= static_cast<int>(inUse_.size())) return;
    Mix_HaltChannel(channel);
    releaseStream(channel);
    inUse_[static_cast<std::size_t>(channel)] = false;
}

void MixerAudioDevice::play(int channel, const AudioClip& clip, float volume, bool loop)
{
    if (clip.format() == AudioClip::Format::Ogg) {
        playStream(channel, clip, volume, loop);
        return;
    }
    // If this channel owned the stream, its music would sound on under the new chunk, and later
    // calls would be routed to the music.
    releaseStream(channel);
    Mix_Chunk* chunk = chunkOf(clip);
    if (chunk == nullptr) return;
    Mix_Volume(channel, mixerVolume(volume));
    // Playing on a busy channel cuts it off, which is the restart we want.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::line("audio: cannot play " + clip.file() + ": " + Mix_GetError());
    }
}

void MixerAudioDevice::playStream(int channel, const AudioClip& clip, float volume, bool loop)
{
    // The stream plays beside the mixer channels, so a chunk still sounding here would be heard
    // along with it.
    Mix_HaltChannel(channel);
    Mix_Music* music = musicOf(clip);
    if (music == nullptr) return;
    // From here the previous owner is treated as an ordinary channel. Its own mixer channel was
    // halted when it took the stream, so it reports not playing.
    streamOwner_ = channel;
    streamHeld_ = false;
    Mix_VolumeMusic(mixerVolume(volume));
    // A stream loops by going back to its first sample, so a piece written to loop has no seam.
    if (Mix_PlayMusic(music, loop ? -1 : 0) < 0) {
        Log::line("audio: cannot play " + clip.file() + ": " + Mix_GetError());
        streamOwner_ = -1;
    }
}

void MixerAudioDevice::releaseStream(int channel)
{
    // Stopping or closing any other channel must leave the music alone.
    if (!streams(channel)) return;
    Mix_HaltMusic();
    streamOwner_ = -1;
    streamHeld_ = false;
}

void MixerAudioDevice::stop(int channel)
{
    Mix_HaltChannel(channel);
    releaseStream(channel);
}

void MixerAudioDevice::pause(int channel)
{
    if (streams(channel)) {
        // A stream that has run out must not be marked held, or isPlaying would go on reporting it
        // as playing.
        if (Mix_PlayingMusic() == 0) return;
        Mix_PauseMusic();
        streamHeld_ = true;
    } else {
        Mix_Pause(channel);
    }
}

void MixerAudioDevice::resume(int channel)
{
    if (streams(channel)) {
        Mix_ResumeMusic();
        streamHeld_ = false;
    } else {
        Mix_Resume(channel);
    }
}

void MixerAudioDevice::setVolume(int channel, float volume)
{
    if (streams(channel)) {
        Mix_VolumeMusic(mixerVolume(volume));
    } else {
        Mix_Volume(channel, mixerVolume(volume));
    }
}

bool MixerAudioDevice::isPlaying(int channel) const
{
    if (streams(channel)) return streamHeld_ || Mix_PlayingMusic() != 0;
    // Mix_Playing counts a paused channel as playing, so chunks need no held flag of their own.
    return Mix_Playing(channel) != 0;
}

Mix_Chunk* MixerAudioDevice::chunkOf(const AudioClip& clip)
{
    auto it = chunks_.find(clip.file());
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file().c_str());
    if (chunk == nullptr) Log::line("audio: cannot decode " + clip.file() + ": " + Mix_GetError());
    // A null is stored too, so a file that can't be decoded is tried and logged once.
    chunks_[clip.file()] = chunk;
    return chunk;
}

Mix_Music* MixerAudioDevice::musicOf(const AudioClip& clip)
{
    auto it = musics_.find(clip.file());
    if (it != musics_.end()) return it->second;
    Mix_Music* music = Mix_LoadMUS(clip.file().c_str());
    if (music == nullptr) Log::line("audio: cannot open " + clip.file() + ": " + Mix_GetError());
    musics_[clip.file()] = music;
    return music;
}

} // namespace engine
