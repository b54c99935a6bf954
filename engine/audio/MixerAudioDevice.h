#pragma once

#include "engine/audio/AudioDevice.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SilentAudioDevice;

// The sound card through SDL_mixer: one mixer channel per source, grown as sources are made.
// An Ogg clip (music, minutes long) streams from its file through the mixer's one music
// stream instead of being decoded whole into memory, so one Ogg clip sounds at a time:
// playing another on any channel takes the stream over.
class MixerAudioDevice : public AudioDevice {
public:
    // Empty, with the reason in `problem`, when no audio device opens.
    static std::unique_ptr<MixerAudioDevice> open(std::string& problem);
    // Goes on from the silent device the game played on until the card opened: the sources
    // keep their channels, and looping clips (music) start from their beginning. A short
    // sound under way is not started late.
    void takeOver(const SilentAudioDevice& before);
    ~MixerAudioDevice() override;

    int openChannel() override;
    void closeChannel(int channel) override;
    void play(int channel, const AudioClip& clip, float volume, bool loop) override;
    void stop(int channel) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void setVolume(int channel, float volume) override;
    bool isPlaying(int channel) const override;

private:
    MixerAudioDevice() = default;
    // The clip decoded for the card, once per file; null (logged) when the mixer can't read it.
    Mix_Chunk* chunkOf(const AudioClip& clip);
    // The same for a streamed clip: opened once per file, decoded while it plays.
    Mix_Music* musicOf(const AudioClip& clip);
    void playStream(int channel, const AudioClip& clip, float volume, bool loop);
    bool streams(int channel) const { return channel == streamOwner_; }
    // Frees the stream when this channel had it.
    void releaseStream(int channel);

    std::vector<bool> inUse_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> musics_;
    // The channel whose clip the music stream plays, -1 for none.
    int streamOwner_ = -1;
    // The mixer reports a paused stream as not playing; ours still counts.
    bool streamHeld_ = false;
};

} // namespace engine
