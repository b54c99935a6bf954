#pragma once

#include "engine/audio/AudioDevice.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// The sound card through SDL_mixer: one mixer channel per source, grown as sources are made.
class MixerAudioDevice : public AudioDevice {
public:
    // Empty, with the reason in `problem`, when no audio device opens.
    static std::unique_ptr<MixerAudioDevice> open(std::string& problem);
    ~MixerAudioDevice() override;

    int openChannel() override;
    void closeChannel(int channel) override;
    void play(int channel, const AudioClip& clip, float volume, bool loop) override;
    void stop(int channel) override;
    void setVolume(int channel, float volume) override;
    bool isPlaying(int channel) const override;

private:
    MixerAudioDevice() = default;
    // The clip decoded for the card, once per file; null (logged) when the mixer can't read it.
    Mix_Chunk* chunkOf(const AudioClip& clip);

    std::vector<bool> inUse_;
    std::map<std::string, Mix_Chunk*> chunks_;
};

} // namespace engine
