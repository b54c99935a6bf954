/*
 * Forwards a source's calls to the current audio device under the channel number taken at
 * construction. The device is looked up on every call because it can be replaced while sources
 * live. The clip and loop flag reach it only through Play, the volume through setVolume as well.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/ComponentRegistry.h"

#include <algorithm>

namespace engine {

namespace {
const ComponentRegistration<AudioSource> registration("AudioSource");
}

AudioSource::AudioSource() : channel_(AudioDevice::current().openChannel()) {}

AudioSource::~AudioSource() { AudioDevice::current().closeChannel(channel_); }

void AudioSource::Play()
{
    if (clip_ == nullptr) return;
    // Data may have set the volume field directly.
    volume_ = std::clamp(volume_, 0.0f, 1.0f);
    AudioDevice::current().play(channel_, *clip_, volume_, loop_);
}

void AudioSource::Stop() { AudioDevice::current().stop(channel_); }

void AudioSource::Pause() { AudioDevice::current().pause(channel_); }

void AudioSource::UnPause() { AudioDevice::current().resume(channel_); }

bool AudioSource::isPlaying() const { return AudioDevice::current().isPlaying(channel_); }

void AudioSource::setVolume(float volume)
{
    // Stored as well as sent, since Play passes the stored volume again.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice::current().setVolume(channel_, volume_);
}

void AudioSource::declareFields(Fields& fields) { fields("clip", clip_)("volume", volume_)("loop", loop_); }

} // namespace engine
