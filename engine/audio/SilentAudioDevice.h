#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <optional>
#include <vector>

namespace engine {

// Plays nothing, but keeps each channel playing until its clip would have ended
// (Time::realtimeSinceStartup), so the game sees sounds start and stop as it would with a card.
class SilentAudioDevice : public AudioDevice {
public:
    int openChannel() override;
    void closeChannel(int channel) override;
    void play(int channel, const AudioClip& clip, float volume, bool loop) override;
    void stop(int channel) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void setVolume(int channel, float volume) override;
    bool isPlaying(int channel) const override;

    // A looping clip under way, for the sound card that takes over from this device.
    struct Loop {
        int channel;
        AudioClip clip;
        float volume;
        bool held;
    };
    // The channels sources hold, by number (true where open).
    std::vector<bool> openChannels() const;
    std::vector<Loop> loopsPlaying() const;

private:
    struct Channel {
        bool open = false;
        bool playing = false;
        bool loop = false;
        bool held = false;
        double endsAt = 0.0;
        // While held: the seconds of the clip still to play.
        double left = 0.0;
        float volume = 1.0f;
        std::optional<AudioClip> clip;
    };
    // Empty for a channel this device did not open.
    Channel* find(int channel);
    const Channel* find(int channel) const;

    std::vector<Channel> channels_;
};

} // namespace engine
