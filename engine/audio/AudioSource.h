#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine {

// Plays one clip on a channel of its own, so sources overlap freely while replaying one
// source restarts it rather than stacking copies.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // Starts the clip from its beginning, also when it is already playing. Without a clip
    // nothing is heard and the source does not count as playing.
    void Play();
    void Stop();
    // Holds the sound where it is; UnPause goes on from there. Held, it still counts as
    // playing, so a Play meant to start it only if it is not playing leaves it held.
    void Pause();
    void UnPause();
    bool isPlaying() const;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Takes effect at the next Play.
    void setClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    // Clamped to 0..1 and heard at once, also while playing.
    void setVolume(float volume);
    bool loop() const { return loop_; }
    // Takes effect at the next Play.
    void setLoop(bool loop) { loop_ = loop; }

    void declareFields(Fields& fields) override;

private:
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    int channel_;
};

} // namespace engine
